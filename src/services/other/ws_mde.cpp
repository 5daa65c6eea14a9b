/*
 * Declares a SOAP interface from constant tables: one record, an array of it and two sets of
 * operations. The record and the array go into a catalogue built on first use, which answers the
 * type lookups and also makes the interface declaration. That declaration joins the provider
 * operations with the interface's own two, in that order. Registration hands over the interface
 * first and the catalogue's types after it.
 */
#include "services/other/ws_mde.h"

namespace tavro::services {

using namespace soap;

namespace {

constexpr char16_t kIface[] = u"ISDM";
constexpr char16_t kTipos[] = u"urn:U_SDM";

// The dt members are declared as string, so a caller receives text and does any date conversion
// itself.
constexpr Membro kNFeStruct[] = {
    {u"chave", u"string", {}, Sempre},
    {u"situacao", u"string", {}, Sempre},
    {u"serie", u"string", {}, Sempre},
    {u"dtautorizacao", u"string", {}, Sempre},
    {u"dtemissao", u"string", {}, Sempre},
    {u"dtcancelamento", u"string", {}, Sempre},
    {u"docdestinatario", u"string", {}, Sempre},
    {u"nomedestinatario", u"string", {}, Sempre},
    {u"cnpj", u"string", {}, Sempre},
    {u"nnf", u"int", {}, Sempre},
    {u"codnf", u"int", {}, Sempre},
    {u"xmldestinatario", u"string", {}, Sempre},
    {u"eventos", u"int", {}, Sempre},
    {u"email", u"string", {}, Sempre},
};
constexpr Contrato kContratos[] = {{u"NFeStruct", kTipos, kNFeStruct}};
// The last name is the item type, spelled as in kContratos; change both together, along with the
// lookups further down.
constexpr Arranjo kArranjos[] = {{u"NFeStructArray", kTipos, u"NFeStruct"}};
constexpr Grupo kGrupo{u"ISDM", kContratos, {}, kArranjos};

using D = ParamDir;
constexpr Parametro kApplyUpdates[] = {{u"ProviderName", u"string"},
                                       {u"Delta", u"variant"},
                                       {u"MaxErrors", u"int"},
                                       {u"OwnerData", u"variant", {}, D::InOut},
                                       {u"ErrorCount", u"int", {}, D::Out}};
// A row without a direction is input only. InOut rows are passed and read back, Out rows only read
// back: of these seven a caller passes six, and RecsOut comes with the answer.
constexpr Parametro kGetRecords[] = {{u"ProviderName", u"string"},
                                     {u"Count", u"int"},
                                     {u"Options", u"int"},
                                     {u"CommandText", u"string"},
                                     {u"Params", u"variant", {}, D::InOut},
                                     {u"OwnerData", u"variant", {}, D::InOut},
                                     {u"RecsOut", u"int", {}, D::Out}};
constexpr Parametro kDataRequest[] = {{u"ProviderName", u"string"}, {u"Data", u"variant"}};
constexpr Parametro kGetParams[] = {{u"ProviderName", u"string"}, {u"OwnerData", u"variant", {}, D::InOut}};
constexpr Parametro kRowRequest[] = {
    {u"ProviderName", u"string"}, {u"Row", u"variant"}, {u"RequestType", u"int"}, {u"OwnerData", u"variant", {}, D::InOut}};
constexpr Parametro kExecute[] = {{u"ProviderName", u"string"},
                                  {u"CommandText", u"string"},
                                  {u"Params", u"variant", {}, D::InOut},
                                  {u"OwnerData", u"variant", {}, D::InOut}};
constexpr Parametro kVariant{u"", u"variant"};
// Row order is the slot order, and the table is also handed out by OperacoesProvedorRemoto, so an
// edit here reaches beyond ISDM. AS_Execute declares no result; what it returns comes back through
// Params and OwnerData.
constexpr Operacao kProvedor[] = {
    {u"AS_ApplyUpdates", kApplyUpdates, kVariant},
    {u"AS_GetRecords", kGetRecords, kVariant},
    {u"AS_DataRequest", kDataRequest, kVariant},
    {u"AS_GetProviderNames", {}, kVariant},
    {u"AS_GetParams", kGetParams, kVariant},
    {u"AS_RowRequest", kRowRequest, kVariant},
    {u"AS_Execute", kExecute},
};

constexpr Parametro kXmlArmazenado[] = {{u"grupo", u"string"}, {u"chave", u"string"}};
constexpr Parametro kConsultaNotas[] = {{u"grupo", u"string"},     {u"cnpj", u"string"}, {u"datainicial", u"string"},
                                        {u"datafinal", u"string"}, {u"limit", u"int"},   {u"customwhere", u"string"}};
// XmlArmazenado answers a number from 0 to 255, not the document itself.
constexpr Operacao kProprias[] = {
    {u"XmlArmazenado", kXmlArmazenado, {u"", u"unsignedByte"}},
    {u"ConsultaNotasDestinadas", kConsultaNotas, {u"", u"NFeStructArray"}},
};

Catalogo& catalogo()
{
    // Static like the catalogue, so the pointer list lasts as long as the object built from it.
    static const Grupo* const grupos[] = {&kGrupo};
    static Catalogo c(grupos);
    return c;
}

}  // namespace

std::span<const Operacao> OperacoesProvedorRemoto()
{
    return kProvedor;
}

const ContratoInfo& NFeStructInfo()
{
    // The lookup result is dereferenced directly, so name and namespace must stay those of the
    // kContratos row.
    return *catalogo().Procura(u"NFeStruct", kTipos).complex();
}
const ArranjoInfo& NFeStructArrayInfo()
{
    return *catalogo().Procura(u"NFeStructArray", kTipos).array();
}

const InterfaceInfo& ISDMDecl()
{
    static const InterfaceInfo d = [] {
        // Provider rows come first and keep slots 0 to 6; the interface's own two follow as 7 and
        // 8.
        std::vector<Operacao> ops(std::begin(kProvedor), std::end(kProvedor));
        ops.insert(ops.end(), std::begin(kProprias), std::end(kProprias));
        return catalogo().Interface(QString::fromUtf16(kIface), {}, ops);
    }();
    return d;
}

std::unique_ptr<TServico> GetISDM(const QString& Addr, THTTPRIO* HTTPRIO)
{
    // Called for its effect alone: the declaration exists before the proxy, which is given just
    // the interface name.
    ISDMDecl();
    return std::make_unique<TServico>(QString::fromUtf16(kIface), QStringList(), Addr, HTTPRIO);
}

void InitializeWS_MDE()
{
    static int initCount = 0;
    if (initCount++ > 0)
        return;
    RegistraInterface(ISDMDecl(), QStringLiteral("urn:U_SDM-ISDM"), QStringLiteral("utf-8"),
                      QStringLiteral("urn:U_SDM-ISDM#%operationName%"), false);
    // Returns each namespace unchanged, so the types stay under urn:U_SDM while the interface uses
    // urn:U_SDM-ISDM.
    RegistraTipos(catalogo(), [](const QString& ns) { return ns; });
}

}  // namespace tavro::services
