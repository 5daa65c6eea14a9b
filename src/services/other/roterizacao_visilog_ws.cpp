/*
 * Describes three route-planner operations as constant tables, registers them under the freight
 * platform's service namespace, and builds a proxy that calls them by name.
 * InitializeU_RoterizacaoVisilogWS has to run before GetVisiLog_Rotas_PRO_WSSoap, because the
 * TServico constructor refuses an interface that is not registered yet.
 */
#include "services/other/roterizacao_visilog_ws.h"

#include "services/freight/espacos.h"

namespace tavro::services {

using namespace soap;

namespace {

constexpr char16_t kIface[] = u"VisiLog_Rotas_PRO_WSSoap";

constexpr Parametro kGetRotas[] = {
    {u"SeacAut", u"string"}, {u"Lote", u"string"}, {u"status", u"string"}, {u"codRota", u"string"}, {u"date", u"string"}};
constexpr Parametro kDeletePedidos[] = {{u"SeacAut", u"string"}, {u"Lote", u"string"}, {u"Justificativa", u"string"}};
constexpr Parametro kGetRotasPer[] = {{u"SeacAut", u"string"}, {u"Lote", u"string"},  {u"status", u"string"},
                                      {u"codRota", u"string"}, {u"dateI", u"string"}, {u"dateF", u"string"}};
constexpr Parametro kTexto{u"", u"string"};
constexpr Operacao kOperacoes[] = {
    {u"getRotas", kGetRotas, kTexto},
    {u"deletePedidosLote", kDeletePedidos, kTexto},
    {u"getRotasPer", kGetRotasPer, kTexto},
};

}  // namespace

const InterfaceInfo& VisiLog_Rotas_PRO_WSSoapDecl()
{
    static const InterfaceInfo d = DeclaracaoSemTipos(kIface, {}, kOperacoes);
    return d;
}

std::unique_ptr<TServico> GetVisiLog_Rotas_PRO_WSSoap(const QString& Addr, THTTPRIO* HTTPRIO)
{
    return std::make_unique<TServico>(QString::fromUtf16(kIface), QStringList{QStringLiteral("SeacAut")}, Addr, HTTPRIO,
                                      QStringLiteral("TAVRO_FREIGHT_SERVICE_NAMESPACE ou [freight] service_namespace"));
}

void InitializeU_RoterizacaoVisilogWS()
{
    static int initCount = 0;
    if (initCount++ > 0)
        return;
    // The operation name is appended with no separator, so the configured namespace must bring its
    // own: "urn:x/" gives "urn:x/getRotas". An empty namespace is not checked here; TServico
    // refuses it when a proxy is made.
    const QString ns = freight::Espacos().ServiceNamespace;
    RegistraInterface(VisiLog_Rotas_PRO_WSSoapDecl(), ns, QStringLiteral("utf-8"), ns + QStringLiteral("%operationName%"), true);
}

}  // namespace tavro::services
