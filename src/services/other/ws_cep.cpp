/*
 * Binds the postal-code service: constant tables describe its record, list and operations, and
 * ISDMCepProxy turns typed C++ calls into invocations on an HTTP invoker. The interface joins the
 * remote data provider's operations with the two postal-code queries. InitializeWS_CEP registers
 * interface and types at library load, and GetISDMCep then resolves an address and returns a
 * proxy. Results travel back as SOAP values, from which out parameters are copied and records are
 * taken over by the caller.
 */
#include "services/other/ws_cep.h"

#include "platform/core/settings.h"
#include "platform/soap/soap_errors.h"
#include "platform/soap/tabelas.h"
#include "services/other/ws_mde.h"

namespace tavro::services {

using namespace soap;

namespace {

// Literals, not QString objects: the binding registers itself before dynamic initialization ends.
constexpr char16_t kServicePath[] = u"/WS/ConsultaCepWS.dll/soap/ISDMCep";
constexpr char16_t kWsdlPath[] = u"/WS/ConsultaCepWS.dll/wsdl/ISDMCep";
constexpr char16_t kIface[] = u"ISDMCep";
constexpr char16_t kTipos[] = u"urn:ActionWebService";

// The six members are texts flagged Sempre and Nil, so an unset one is written as nil instead of
// being left out.
constexpr Membro kCepStruct[] = {
    {u"cod_munic", u"string", {}, Sempre, Nil},  {u"cep", u"string", {}, Sempre, Nil},
    {u"endereco", u"string", {}, Sempre, Nil},   {u"uf", u"string", {}, Sempre, Nil},
    {u"nome_munic", u"string", {}, Sempre, Nil}, {u"bairro", u"string", {}, Sempre, Nil},
};
constexpr Contrato kContratos[] = {{u"CepStruct", kTipos, kCepStruct}};
constexpr Arranjo kArranjos[] = {{u"CepStructArray", kTipos, u"CepStruct"}};
constexpr Grupo kGrupo{u"ISDMCep", kContratos, {}, kArranjos};

constexpr Parametro kConsultaCep[] = {{u"pHashAut", u"string"}, {u"cep", u"string"}, {u"pInfo", u"string"}};
constexpr Parametro kConsultaEndereco[] = {{u"pHashAut", u"string"},   {u"endereco", u"string"}, {u"bairro", u"string"},
                                           {u"nome_munic", u"string"}, {u"uf", u"string"},       {u"limit", u"int"},
                                           {u"pInfo", u"string"}};
// A result is described as a parameter with an empty name; both queries return this list.
constexpr Parametro kLista{u"", u"CepStructArray"};
// After the remote data provider's operations (ws_mde.h).
constexpr Operacao kProprias[] = {
    {u"ConsultaCep", kConsultaCep, kLista},
    {u"ConsultaEndereco", kConsultaEndereco, kLista},
};

// Built on first use, because registration may ask for it before ordinary static objects are
// constructed. The type references handed out below point into it, so it has to last as long as
// the program.
Catalogo& catalogo()
{
    static const Grupo* const grupos[] = {&kGrupo};
    static Catalogo c(grupos);
    return c;
}

class ISDMCepProxy : public ISDMCep {
public:
    ISDMCepProxy(std::unique_ptr<THTTPRIO> owned, THTTPRIO* rio) : m_owned(std::move(owned)), m_rio(rio) {}

    QVariant AS_ApplyUpdates(const QString& ProviderName, const QVariant& Delta, int MaxErrors, QVariant& OwnerData,
                             int& ErrorCount) override
    {
        // The last QVariant() holds the place of ErrorCount. Invoke gets one value per declared
        // parameter here, out parameters included, unlike TServico::Chama, where callers leave
        // those out.
        auto r = call("AS_ApplyUpdates", args(ProviderName, Delta, MaxErrors, OwnerData, QVariant()));
        OwnerData = r.Out(u"OwnerData").scalar;
        ErrorCount = r.Out(u"ErrorCount").scalar.toInt();
        return r.result.scalar;
    }
    QVariant AS_GetRecords(const QString& ProviderName, int Count, int Options, const QString& CommandText, QVariant& Params,
                           QVariant& OwnerData, int& RecsOut) override
    {
        // Seven values for seven parameters: Params and OwnerData go out and come back, while
        // RecsOut has just an empty place and is read from the reply.
        auto r = call("AS_GetRecords", args(ProviderName, Count, Options, CommandText, Params, OwnerData, QVariant()));
        Params = r.Out(u"Params").scalar;
        OwnerData = r.Out(u"OwnerData").scalar;
        RecsOut = r.Out(u"RecsOut").scalar.toInt();
        return r.result.scalar;
    }
    QVariant AS_DataRequest(const QString& ProviderName, const QVariant& Data) override
    {
        return call("AS_DataRequest", args(ProviderName, Data)).result.scalar;
    }
    QVariant AS_GetProviderNames() override { return call("AS_GetProviderNames", {}).result.scalar; }
    QVariant AS_GetParams(const QString& ProviderName, QVariant& OwnerData) override
    {
        auto r = call("AS_GetParams", args(ProviderName, OwnerData));
        OwnerData = r.Out(u"OwnerData").scalar;
        return r.result.scalar;
    }
    QVariant AS_RowRequest(const QString& ProviderName, const QVariant& Row, int RequestType, QVariant& OwnerData) override
    {
        auto r = call("AS_RowRequest", args(ProviderName, Row, RequestType, OwnerData));
        OwnerData = r.Out(u"OwnerData").scalar;
        return r.result.scalar;
    }
    void AS_Execute(const QString& ProviderName, const QString& CommandText, QVariant& Params, QVariant& OwnerData) override
    {
        auto r = call("AS_Execute", args(ProviderName, CommandText, Params, OwnerData));
        Params = r.Out(u"Params").scalar;
        OwnerData = r.Out(u"OwnerData").scalar;
    }
    CepStructArray ConsultaCep(const QString& pHashAut, const QString& cep, const QString& pInfo) override
    {
        // Must precede the call, so that the invoker knows the authentication text as a secret
        // while this request runs. The assignment replaces the secrets of an earlier query.
        m_rio->CallSecrets = {pHashAut};
        auto r = call("ConsultaCep", args(pHashAut, cep, pInfo));
        // Moves the records out of the reply into the returned vector, which then owns them.
        return TakeObjects<CepStruct>(r.result);
    }
    CepStructArray ConsultaEndereco(const QString& pHashAut, const QString& endereco, const QString& bairro,
                                    const QString& nome_munic, const QString& uf, int limit, const QString& pInfo) override
    {
        m_rio->CallSecrets = {pHashAut};
        auto r = call("ConsultaEndereco", args(pHashAut, endereco, bairro, nome_munic, uf, limit, pInfo));
        return TakeObjects<CepStruct>(r.result);
    }

private:
    // The comma fold appends from left to right, so the values keep the order in which the method
    // lists them, and that has to be the declared order. A QVariant argument stays as it is
    // instead of being wrapped in another.
    template <class... A> static std::vector<SoapValue> args(const A&... a)
    {
        std::vector<SoapValue> v;
        (v.emplace_back(QVariant::fromValue(a)), ...);
        return v;
    }
    CallResult call(const char* method, std::vector<SoapValue> a)
    {
        return m_rio->Invoke(QString::fromUtf16(kIface), QString::fromLatin1(method), std::move(a));
    }

    // Null when the caller supplied the invoker; otherwise it keeps alive the object that m_rio
    // points to. Calls go through m_rio in both cases.
    std::unique_ptr<THTTPRIO> m_owned;
    THTTPRIO* m_rio;
};

}  // namespace

const ContratoInfo& CepStructInfo()
{
    return *catalogo().Procura(u"CepStruct", kTipos).complex();
}

const ArranjoInfo& CepStructArrayInfo()
{
    return *catalogo().Procura(u"CepStructArray", kTipos).array();
}

const InterfaceInfo& ISDMCepDecl()
{
    static const InterfaceInfo d = [] {
        const std::span<const Operacao> provedor = OperacoesProvedorRemoto();
        std::vector<Operacao> ops(provedor.begin(), provedor.end());
        // The provider's operations stay in front and the two own queries follow, which fixes the
        // order of the methods in the declaration.
        ops.insert(ops.end(), std::begin(kProprias), std::end(kProprias));
        return catalogo().Interface(QString::fromUtf16(kIface), QStringLiteral("{FBC15975-7967-BAC4-3087-4AD43087F34B}"), ops);
    }();
    return d;
}

QString CepServiceHost()
{
    QString host = installationSetting("TAVRO_CEP_HOST", QStringLiteral("cep/host")).trimmed();
    // The path constants start with "/", so a host written as "server:80/" is cut to "server:80"
    // before they are joined.
    while (host.endsWith(u'/'))
        host.chop(1);
    return host;
}

std::unique_ptr<ISDMCep> GetISDMCep(bool UseWSDL, const QString& Addr, THTTPRIO* HTTPRIO)
{
    QString addr = Addr;
    // A given address is taken unchanged and UseWSDL decides how it is read: as the description's
    // location or as the endpoint. The configured host is consulted just when the address is
    // empty.
    if (addr.isEmpty()) {
        const QString host = CepServiceHost();
        if (host.isEmpty())
            throw ESoapError(QStringLiteral("Endereço do serviço de CEP não configurado (TAVRO_CEP_HOST ou [cep] host)."));
        addr = host + QString::fromUtf16(UseWSDL ? kWsdlPath : kServicePath);
    }
    std::unique_ptr<THTTPRIO> owned;
    THTTPRIO* rio = HTTPRIO;
    if (!rio) {
        owned = std::make_unique<THTTPRIO>();
        rio = owned.get();
    }
    // The description route needs service and port names to pick the endpoint; the direct route
    // sets the URL alone.
    if (UseWSDL) {
        rio->WSDLLocation = addr;
        rio->Service = QStringLiteral("ISDMCepservice");
        rio->Port = QStringLiteral("ISDMCepPort");
    } else
        rio->URL = addr;
    return std::make_unique<ISDMCepProxy>(std::move(owned), rio);
}

void InitializeWS_CEP()
{
    static int initCount = 0;
    if (initCount++ > 0)
        return;
    InvRegistry().RegisterInterface(ISDMCepDecl(), QStringLiteral("urn:U_SDM-ISDMCep"), QStringLiteral("utf-8"));
    InvRegistry().RegisterDefaultSOAPAction(QString::fromUtf16(kIface), QStringLiteral("urn:U_SDM-ISDMCep#%operationName%"));
    // The types carry their final namespace in the tables already, so the mapping returns it
    // unchanged.
    RegistraTipos(catalogo(), [](const QString& ns) { return ns; });
}

namespace {

// Constructing this static object hands the initializer to the registration mechanism; nothing
// else in this unit calls it.
TAVRO_SOAP_BINDING(3) const TRegistroBinding cep(InitializeWS_CEP);

}  // namespace

}  // namespace tavro::services
