/*
 * Describes a service with a single text operation as constant tables, builds its declaration from
 * them on first use and makes proxies by interface name; registration pairs that same declaration
 * with a namespace taken from the settings.
 */
#include "services/other/ws_integracao_safe_trace.h"

#include "platform/core/settings.h"

namespace tavro::services {

using namespace soap;

namespace {

constexpr char16_t kIface[] = u"LeitorCarnesWS";
constexpr Parametro kXml[] = {{u"xml", u"string"}, {u"codigoEmpresa", u"string"}, {u"senha", u"string"}};
constexpr Operacao kOperacoes[] = {{u"xml", kXml, {u"", u"string"}}};

}  // namespace

const InterfaceInfo& LeitorCarnesWSDecl()
{
    static const InterfaceInfo d =
        DeclaracaoSemTipos(kIface, QStringLiteral("{A48CE8A4-A109-2C0F-7C19-6F8A7CD753CD}"), kOperacoes);
    return d;
}

std::unique_ptr<TServico> GetLeitorCarnesWS(const QString& Addr, THTTPRIO* HTTPRIO)
{
    // Both names are spelled as in kXml; a parameter renamed there must be renamed here too, or
    // the list no longer matches it.
    return std::make_unique<TServico>(QString::fromUtf16(kIface),
                                      QStringList{QStringLiteral("codigoEmpresa"), QStringLiteral("senha")}, Addr, HTTPRIO,
                                      QStringLiteral("TAVRO_TRACEABILITY_NAMESPACE ou [traceability] namespace"));
}

void InitializeWSIntegracaoSafeTrace()
{
    // The first call sees 0 and goes on, the second sees 1 and returns, so the setting is read
    // here only once.
    static int initCount = 0;
    if (initCount++ > 0)
        return;
    const QString ns = installationSetting("TAVRO_TRACEABILITY_NAMESPACE", QStringLiteral("traceability/namespace")).trimmed();
    RegistraInterface(LeitorCarnesWSDecl(), ns, QStringLiteral("UTF-8"), {}, true);
}

}  // namespace tavro::services
