#include "services/other/ws_cep.h"

#include "platform/core/settings.h"
#include "platform/soap/soap_errors.h"

namespace tavro::services {

using namespace soap;

namespace {

const QString kServicePath = QStringLiteral("/WS/ConsultaCepWS.dll/soap/ISDMCep");
const QString kWsdlPath = QStringLiteral("/WS/ConsultaCepWS.dll/wsdl/ISDMCep");
const QString kIface = QStringLiteral("ISDMCep");

XsType str() { return XsType::Of(XsKind::String); }
XsType integer() { return XsType::Of(XsKind::Int); }
XsType variant() { return XsType::Of(XsKind::Variant); }

class ISDMCepProxy : public ISDMCep {
public:
    ISDMCepProxy(std::unique_ptr<THTTPRIO> owned, THTTPRIO* rio) : m_owned(std::move(owned)), m_rio(rio) {}

    QVariant AS_ApplyUpdates(const QString& ProviderName, const QVariant& Delta, int MaxErrors, QVariant& OwnerData,
                             int& ErrorCount) override
    {
        auto r = call("AS_ApplyUpdates", args(ProviderName, Delta, MaxErrors, OwnerData, QVariant()));
        OwnerData = r.outs[3].scalar;
        ErrorCount = r.outs[4].scalar.toInt();
        return r.result.scalar;
    }
    QVariant AS_GetRecords(const QString& ProviderName, int Count, int Options, const QString& CommandText,
                           QVariant& Params, QVariant& OwnerData, int& RecsOut) override
    {
        auto r = call("AS_GetRecords", args(ProviderName, Count, Options, CommandText, Params, OwnerData, QVariant()));
        Params = r.outs[4].scalar;
        OwnerData = r.outs[5].scalar;
        RecsOut = r.outs[6].scalar.toInt();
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
        OwnerData = r.outs[1].scalar;
        return r.result.scalar;
    }
    QVariant AS_RowRequest(const QString& ProviderName, const QVariant& Row, int RequestType, QVariant& OwnerData) override
    {
        auto r = call("AS_RowRequest", args(ProviderName, Row, RequestType, OwnerData));
        OwnerData = r.outs[3].scalar;
        return r.result.scalar;
    }
    void AS_Execute(const QString& ProviderName, const QString& CommandText, QVariant& Params, QVariant& OwnerData) override
    {
        auto r = call("AS_Execute", args(ProviderName, CommandText, Params, OwnerData));
        Params = r.outs[2].scalar;
        OwnerData = r.outs[3].scalar;
    }
    CepStructArray ConsultaCep(const QString& pHashAut, const QString& cep, const QString& pInfo) override
    {
        m_rio->Secrets << pHashAut;
        auto r = call("ConsultaCep", args(pHashAut, cep, pInfo));
        return TakeObjects<CepStruct>(r.result);
    }
    CepStructArray ConsultaEndereco(const QString& pHashAut, const QString& endereco, const QString& bairro,
                                    const QString& nome_munic, const QString& uf, int limit, const QString& pInfo) override
    {
        m_rio->Secrets << pHashAut;
        auto r = call("ConsultaEndereco", args(pHashAut, endereco, bairro, nome_munic, uf, limit, pInfo));
        return TakeObjects<CepStruct>(r.result);
    }

private:
    template <class... A>
    static std::vector<SoapValue> args(const A&... a)
    {
        std::vector<SoapValue> v;
        (v.emplace_back(QVariant::fromValue(a)), ...);
        return v;
    }
    CallResult call(const char* method, std::vector<SoapValue> a) { return m_rio->Invoke(kIface, method, std::move(a)); }

    std::unique_ptr<THTTPRIO> m_owned;
    THTTPRIO* m_rio;
};

}  // namespace

const TypeInfo& CepStructInfo()
{
    static const TypeInfo t = [] {
        TypeInfo x;
        x.name = QStringLiteral("CepStruct");
        for (const char* m : {"cod_munic", "cep", "endereco", "uf", "nome_munic", "bairro"})
            x.members.push_back(MemberInfo{QString::fromLatin1(m), str(), IS_NLBL});
        x.create = [](const TypeInfo& t) { return std::make_unique<CepStruct>(t); };
        return x;
    }();
    return t;
}

const ArrayInfo& CepStructArrayInfo()
{
    static const ArrayInfo a = [] {
        ArrayInfo x;
        x.name = QStringLiteral("CepStructArray");
        x.item = XsType::Complex(CepStructInfo());
        return x;
    }();
    return a;
}

const InterfaceDecl& ISDMCepDecl()
{
    using D = ParamDir;
    static const InterfaceDecl d{
        kIface, QStringLiteral("{FBC15975-7967-BAC4-3087-4AD43087F34B}"),
        {
            {"AS_ApplyUpdates", {{"ProviderName", str()}, {"Delta", variant()}, {"MaxErrors", integer()},
                                 {"OwnerData", variant(), D::InOut}, {"ErrorCount", integer(), D::Out}}, variant()},
            {"AS_GetRecords", {{"ProviderName", str()}, {"Count", integer()}, {"Options", integer()},
                               {"CommandText", str()}, {"Params", variant(), D::InOut},
                               {"OwnerData", variant(), D::InOut}, {"RecsOut", integer(), D::Out}}, variant()},
            {"AS_DataRequest", {{"ProviderName", str()}, {"Data", variant()}}, variant()},
            {"AS_GetProviderNames", {}, variant()},
            {"AS_GetParams", {{"ProviderName", str()}, {"OwnerData", variant(), D::InOut}}, variant()},
            {"AS_RowRequest", {{"ProviderName", str()}, {"Row", variant()}, {"RequestType", integer()},
                               {"OwnerData", variant(), D::InOut}}, variant()},
            {"AS_Execute", {{"ProviderName", str()}, {"CommandText", str()}, {"Params", variant(), D::InOut},
                            {"OwnerData", variant(), D::InOut}}, std::nullopt},
            {"ConsultaCep", {{"pHashAut", str()}, {"cep", str()}, {"pInfo", str()}}, XsType::Array(CepStructArrayInfo())},
            {"ConsultaEndereco", {{"pHashAut", str()}, {"endereco", str()}, {"bairro", str()}, {"nome_munic", str()},
                                  {"uf", str()}, {"limit", integer()}, {"pInfo", str()}},
             XsType::Array(CepStructArrayInfo())},
        }};
    return d;
}

QString CepServiceHost()
{
    QString host = installationSetting("TAVRO_CEP_HOST", QStringLiteral("cep/host")).trimmed();
    while (host.endsWith(u'/'))
        host.chop(1);
    return host;
}

std::unique_ptr<ISDMCep> GetISDMCep(bool UseWSDL, const QString& Addr, THTTPRIO* HTTPRIO)
{
    QString addr = Addr;
    if (addr.isEmpty()) {
        const QString host = CepServiceHost();
        if (host.isEmpty())
            throw ESoapError(QStringLiteral("Endereço do serviço de CEP não configurado (TAVRO_CEP_HOST ou [cep] host)."));
        addr = host + (UseWSDL ? kWsdlPath : kServicePath);
    }
    std::unique_ptr<THTTPRIO> owned;
    THTTPRIO* rio = HTTPRIO;
    if (!rio) {
        owned = std::make_unique<THTTPRIO>();
        rio = owned.get();
    }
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
    InvRegistry().RegisterDefaultSOAPAction(kIface, QStringLiteral("urn:U_SDM-ISDMCep#%operationName%"));
    RemClassRegistry().RegisterXSClass(CepStructInfo(), QStringLiteral("urn:ActionWebService"), QStringLiteral("CepStruct"));
    RemClassRegistry().RegisterXSInfo(CepStructArrayInfo(), QStringLiteral("urn:ActionWebService"),
                                      QStringLiteral("CepStructArray"));
}

}  // namespace tavro::services
