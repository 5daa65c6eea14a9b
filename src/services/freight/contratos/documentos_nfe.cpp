// Contracts of the tax-invoice and delivery-receipt service (INFe) and the upload body of the three
// document services. Namespaces: Dominio.ObjetosDeValor.WebService.NFe,
// Dominio.ObjetosDeValor.Embarcador.NFe, Dominio.ObjetosDeValor.MDFe, the enumerations', VUR.WebService.

#include "services/freight/contratos/documentos.h"

namespace tavro::services::freight::contratos {

namespace {

// Describes the records, enumerations and result wrappers of the invoice and receipt service,
// together with the upload body shared by the three document services. GrupoNFe gives out the
// first three kinds of table and the stream, and EmbrulhosNFe the wrappers, whose rows refer to
// the records by name and namespace.
constexpr Membro kDadosNotaFiscal[] = {
    Texto(u"Chave"),
    Texto(u"CodigoIntegracaoDestinatario"),
    Texto(u"CodigoIntegracaoEmitente"),
    Valor(u"Numero", u"int"),
    Texto(u"NumeroCarga"),
    Texto(u"Serie"),
};
// Arquivo is a string, so the file's content travels as text inside the record and not through the
// byte stream.
constexpr Membro kCanhotoNotaFiscal[] = {Texto(u"Arquivo"), Texto(u"Extensao")};
// Rows read left to right and then down; in that order they are sorted. DataEmissao is text.
constexpr Membro kCanhotoAvulso[] = {
    Texto(u"DataEmissao"), Registro(u"Destinatario", u"Pessoa"),          Valor(u"Numero", u"int"),
    Texto(u"PDF"),         Valor(u"SituacaoCanhoto", u"SituacaoCanhoto"),
};
// Member and type differ in name: AverbacaoNF holds an Averbacao record.
constexpr Membro kTokenNF[] = {
    Registro(u"AverbacaoNF", u"Averbacao"),
    Valor(u"TipoNotaFiscalIntegrada", u"TipoNotaFiscalIntegrada"),
    Texto(u"Token"),
};
// Status is typed StatusNfe, with a small f and e, unlike SituacaoNFeSefaz.
constexpr Membro kNotaFiscalChave[] = {
    Texto(u"ChaveNFe"),
    Texto(u"NumeroFatura"),
    Valor(u"Status", u"StatusNfe"),
    Valor(u"TipoNotaFiscalIntegrada", u"TipoNotaFiscalIntegrada"),
};
// Not the load service's ValePedagio (of Dominio.ObjetosDeValor.WebService.Carga).
constexpr Membro kValePedagio[] = {
    Texto(u"CNPJFornecedor"),
    Texto(u"CNPJResponsavel"),
    Texto(u"CodigoAgendamentoPorto"),
    Texto(u"NumeroComprovante"),
    Valor(u"QuantidadeEixos", u"int"),
    Valor(u"TipoCompra", u"TipoCompraValePedagio", Nil),
    Valor(u"ValorValePedagio", u"decimal"),
};

// Three namespaces meet here; ValePedagio of nsMDFe is also what the manual manifest's
// ListaValePedagio refers to.
constexpr Contrato kContratos[] = {
    {u"DadosNotaFiscal", nsWSNFe, kDadosNotaFiscal},  {u"CanhotoNotaFiscal", nsEmbNFe, kCanhotoNotaFiscal},
    {u"CanhotoAvulso", nsEmbNFe, kCanhotoAvulso},     {u"TokenNF", nsEmbNFe, kTokenNF},
    {u"NotaFiscalChave", nsEmbNFe, kNotaFiscalChave}, {u"ValePedagio", nsMDFe, kValePedagio},
};

// Masculine endings, whereas SituacaoNFeSefaz has Autorizada and Cancelada; the names are not
// interchangeable.
constexpr const char16_t* vStatusNfe[] = {u"Autorizado", u"Cancelado"};
// Shared by TokenNF and NotaFiscalChave.
constexpr const char16_t* vTipoNotaFiscalIntegrada[] = {u"Faturamento", u"RemessaPallet"};
// Nenhum is a value of its own beside nil, which ValePedagio.TipoCompra also accepts.
constexpr const char16_t* vTipoCompraValePedagio[] = {u"Nenhum", u"Cartao", u"Tag", u"Cupom"};
// The toll purchase type lies in nsEnumeradores, the other two in nsEmbEnumeradores.
constexpr Enumeracao kEnumeracoes[] = {
    {u"StatusNfe", nsEmbEnumeradores, vStatusNfe},
    {u"TipoNotaFiscalIntegrada", nsEmbEnumeradores, vTipoNotaFiscalIntegrada},
    {u"TipoCompraValePedagio", nsEnumeradores, vTipoCompraValePedagio},
};

// The upload body of the four upload operations here, and of ICTe's and IMDFe's.
constexpr Fluxo kFluxos[] = {{u"StreamBody", nsMensagem}};

// NotaFiscal names nsEmbNFe because the CT-e has a record of the same name in nsEmbCTe. Each paged
// result takes two rows, the page and the return around it.
constexpr Embrulho kEmbrulhos[] = {
    {u"PaginacaoOfNotaFiscal6G1AQy_Sx", Embrulho::Pagina, u"NotaFiscal", nsEmbNFe},
    {u"PaginacaoOfCanhoto6G1AQy_Sx", Embrulho::Pagina, u"Canhoto", nsEmbNFe},
    {u"PaginacaoOfCanhotoAvulso6G1AQy_Sx", Embrulho::Pagina, u"CanhotoAvulso", nsEmbNFe},
    {u"PaginacaoOfDadosNotaFiscalgj5B5PAD", Embrulho::Pagina, u"DadosNotaFiscal", nsWSNFe},
    {u"RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU", Embrulho::Retorno, u"PaginacaoOfNotaFiscal6G1AQy_Sx"},
    {u"RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU", Embrulho::Retorno, u"PaginacaoOfCanhoto6G1AQy_Sx"},
    {u"RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU", Embrulho::Retorno, u"PaginacaoOfCanhotoAvulso6G1AQy_Sx"},
    {u"RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU", Embrulho::Retorno, u"PaginacaoOfDadosNotaFiscalgj5B5PAD"},
    {u"RetornoOfCanhotoNotaFiscal6G1AQy_Sx", Embrulho::Retorno, u"CanhotoNotaFiscal", nsEmbNFe},
};

}  // namespace

// Returns one shared object for the whole run.
const Grupo& GrupoNFe()
{
    // Designated initialisers must follow the declaration order of Grupo's fields; this group
    // fills all four.
    static constexpr Grupo g{
        .nome = u"Notas fiscais e canhotos", .contratos = kContratos, .enumeracoes = kEnumeracoes, .fluxos = kFluxos};
    return g;
}

// A view of the static wrapper table, without ownership.
std::span<const Embrulho> EmbrulhosNFe()
{
    return kEmbrulhos;
}

}  // namespace tavro::services::freight::contratos
