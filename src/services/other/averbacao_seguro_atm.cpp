/*
 * Declares the insurer's endorsement interface from constant tables, hands out proxies for it and
 * registers it. Each operation row points to a parameter table, and DeclaracaoSemTipos turns the
 * rows into the one declaration that both the proxy path and the registration use. A caller needs
 * only GetATMWebSvrPortType, while InitializeU_AverbacaoSeguroATM adds the namespace, encoding and
 * action.
 */
#include "services/other/averbacao_seguro_atm.h"

namespace tavro::services {

using namespace soap;

namespace {

constexpr char16_t kIface[] = u"ATMWebSvrPortType";

// Fixes the type to string, so amounts and dates such as ValorMercadoria and DataEmissao must
// reach the proxy already formatted as text.
constexpr Parametro T(const char16_t* nome)
{
    return {nome, u"string"};
}

constexpr Parametro kCTe[] = {T(u"usuario"), T(u"senha"), T(u"codatm"), T(u"xmlCTe")};
constexpr Parametro kNFe[] = {T(u"usuario"), T(u"senha"), T(u"codatm"), T(u"xmlNFe")};
constexpr Parametro kCredenciais[] = {T(u"usuario"), T(u"senha"), T(u"codatm")};
constexpr Parametro kAddBackMail[] = {T(u"usuario"),    T(u"senha"),         T(u"codatm"), T(u"aplicacao"), T(u"assunto"),
                                      T(u"remetentes"), T(u"destinatarios"), T(u"corpo"),  T(u"chave"),     T(u"chaveresp")};
constexpr Parametro kAverbaATM[] = {
    T(u"usuario"),
    T(u"senha"),
    T(u"codatm"),
    T(u"Serie"),
    T(u"Numero"),
    T(u"UFOrigem"),
    T(u"UFDestino"),
    T(u"Urbano"),
    T(u"TipoMercadoria"),
    T(u"ValorMercadoria"),
    T(u"Placa"),
    T(u"CodigoLiberacao"),
    T(u"CPFMotorista"),
    T(u"CNPJEmissor"),
    T(u"OCD"),
    T(u"IC"),
    T(u"RI"),
    T(u"TranspProprio"),
    T(u"DataEmissao"),
    T(u"TipoDocto"),
    T(u"TipoTransporte"),
    T(u"TipoMovimento"),
    T(u"TaxaRCFDC"),
    T(u"PercursoComplementar"),
    T(u"PercursoComplementarTransporte"),
    T(u"PercursoComplementarUFOrigem"),
    T(u"PercursoComplementarUFDestino"),
    T(u"RGMotorista"),
    T(u"Ramo"),
    T(u"Filial"),
    T(u"Rastreado"),
    T(u"Escolta"),
    T(u"Observacoes"),
    T(u"ValorContainner"),
    T(u"ValorAcessorios"),
    T(u"MeiosProprios"),
    T(u"DataEmbarque"),
    T(u"ValorFrete"),
    T(u"ValorDespesas"),
    T(u"ValorImpostos"),
    T(u"ValorLucrosEsperados"),
    T(u"ValorAvarias"),
    T(u"CodigoDaMercadoria"),
    T(u"HoraEmbarque"),
    T(u"CEPOrigem"),
    T(u"CEPDestino"),
    T(u"CNPJDDR"),
    T(u"MercadoriaNova"),
    T(u"TipoDeViagem"),
};
constexpr Parametro kTexto{u"", u"string"};
// Operations with the same parameters share one table: a change to kCTe alters both averbaCTe and
// averbaCTe20.
constexpr Operacao kOperacoes[] = {
    {u"averbaCTe", kCTe, kTexto},           {u"averbaCTe20", kCTe, kTexto},     {u"averbaNFe", kNFe, kTexto},
    {u"averbaNFe20", kNFe, kTexto},         {u"averbaATM", kAverbaATM, kTexto}, {u"listaErros", kCredenciais, kTexto},
    {u"AddBackMail", kAddBackMail, kTexto},
};

}  // namespace

const InterfaceInfo& ATMWebSvrPortTypeDecl()
{
    // Built on the first call and kept, so the returned reference stays valid and later calls cost
    // nothing.
    static const InterfaceInfo d = DeclaracaoSemTipos(kIface, {}, kOperacoes);
    return d;
}

std::unique_ptr<TServico> GetATMWebSvrPortType(const QString& Addr, THTTPRIO* HTTPRIO)
{
    // The proxy gets only the interface's name, so the declaration is built before it.
    ATMWebSvrPortTypeDecl();
    // These names must match the parameter tables, because they mark the credentials by name.
    return std::make_unique<TServico>(QString::fromUtf16(kIface),
                                      QStringList{QStringLiteral("usuario"), QStringLiteral("senha"), QStringLiteral("codatm")},
                                      Addr, HTTPRIO);
}

void InitializeU_AverbacaoSeguroATM()
{
    static int initCount = 0;
    // The counter is raised even when the call returns early; only the call that finds 0
    // registers.
    if (initCount++ > 0)
        return;
    RegistraInterface(ATMWebSvrPortTypeDecl(), QStringLiteral("urn:ATMWebSvr"), QStringLiteral("ISO-8859-1"),
                      QStringLiteral("urn:ATMWebSvr#%operationName%"), false);
}

}  // namespace tavro::services
