/*
 * Describes a two-operation SOAP interface as constant tables, builds its declaration from them on
 * first use and hands out proxies for it. One catalogue made from the tables serves both the
 * declaration and the registration of the result types. The service namespace is read only at
 * registration.
 */
#include "services/other/invoice_care_services.h"

#include "services/freight/espacos.h"

namespace tavro::services {

using namespace soap;

namespace {

constexpr char16_t kIface[] = u"InvoiceCareServicesSoap";
constexpr char16_t kN[] = u"servico";  // the service namespace

// These names are also the result types given in kOperacoes, so both spellings must change
// together.
constexpr Texto kTextos[] = {{u"ObterDadosNFeResult", kN}, {u"ObterListagemNFeResult", kN}};
constexpr Grupo kGrupo{.nome = u"InvoiceCareServicesSoap", .contratos = {}, .textos = kTextos};

constexpr Parametro kObterDados[] = {{u"userName", u"string"}, {u"Password", u"string"}, {u"chaveNFe", u"string"}};
constexpr Parametro kObterListagem[] = {
    {u"userName", u"string"}, {u"Password", u"string"}, {u"tipoNfe", u"int"}, {u"PeriodoMesAno", u"string"}};
constexpr Operacao kOperacoes[] = {
    {u"ObterDadosNFe", kObterDados, {u"", u"ObterDadosNFeResult"}},
    {u"ObterListagemNFe", kObterListagem, {u"", u"ObterListagemNFeResult"}},
};

Catalogo& catalogo()
{
    static const Grupo* const grupos[] = {&kGrupo};
    static Catalogo c(grupos);
    return c;
}

}  // namespace

const InterfaceInfo& InvoiceCareServicesSoapDecl()
{
    static const InterfaceInfo d = catalogo().Interface(QString::fromUtf16(kIface), {}, kOperacoes);
    return d;
}

std::unique_ptr<TServico> GetInvoiceCareServicesSoap(const QString& Addr, THTTPRIO* HTTPRIO)
{
    // These names repeat the credential parameters of both operations, capital P included; rename
    // them together, since this list marks the values kept out of error texts.
    return std::make_unique<TServico>(QString::fromUtf16(kIface),
                                      QStringList{QStringLiteral("userName"), QStringLiteral("Password")}, Addr, HTTPRIO,
                                      QStringLiteral("TAVRO_FREIGHT_SERVICE_NAMESPACE ou [freight] service_namespace"));
}

void InitializeInvoiceCareServices1()
{
    static int initCount = 0;
    if (initCount++ > 0)
        return;
    const QString ns = freight::Espacos().ServiceNamespace;
    RegistraInterface(InvoiceCareServicesSoapDecl(), ns, QStringLiteral("utf-8"), ns + QStringLiteral("%operationName%"), true);
    // The lambda ignores the key it receives, so kN's "servico" resolves to the configured
    // namespace.
    RegistraTipos(catalogo(), [&](const QString&) { return ns; });
}

}  // namespace tavro::services
