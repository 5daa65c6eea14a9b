/*
 * Builds five lists that tell which JSON type a service field has and, for the titles and the
 * print type, which source column feeds it. Constant tables hold the rows, two builder templates
 * turn them into heap-allocated lists, and global pointers publish the result.
 * CriarMapasPlugBoleto must run before the pointers are used, and LiberarMapasPlugBoleto deletes
 * the lists and sets the pointers back to null. Neither function takes a lock, so calls to them
 * must not overlap with each other or with readers of the lists.
 */
#include "bankslips/service_map.h"

// The five pointers own their lists. Null means not built, and this one also serves
// CriarMapasPlugBoleto as the sign that all five exist.
TListaCampos* CamposTitulo = nullptr;
TListaCampos* CamposTipoImpressao = nullptr;
TListaCampos* CamposCedente = nullptr;
TListaCampos* CamposConta = nullptr;
TListaCampos* CamposConvenio = nullptr;

TDeDadosParaJSON::TDeDadosParaJSON(const QString& ANomeColunaDataSet, const QString& ANomeColunaAPI,
                                   TJSONTipoCampo ATipoDoCampoJSon)
    : NomeColunaDataSet(ANomeColunaDataSet), NomeColunaAPI(ANomeColunaAPI), TipoDoCampoJSON(ATipoDoCampoJSon)
{
}

// Takes ownership of the mapping and appends it without looking for an equal key. Duplicates
// therefore stay as separate rows in table order, which the title list needs because many of its
// rows have an empty key.
void TListaCampos::Add(const QString& key, std::unique_ptr<TDeDadosParaJSON> mapping)
{
    rows_.emplace_back(key, std::move(mapping));
}

namespace {

using T = TJSONTipoCampo;

// The type is chosen row by row and does not follow from the field's name: among the titles only
// VALOR is tpMoney, while DESCONTO and MULTA are tpString.
struct ColumnRow {
    // Rows with an empty column share the same empty key and can be told apart only by the service
    // field name in the mapping.
    const char* coluna;  // empty: the field has no source column
    const char* campo;
    TJSONTipoCampo tipo;
};

// Rows keyed by their source column (the key is the column, empty where there is none).
const ColumnRow kTitulo[] = {
    {"LOCAL_PAGAMENTO", "TituloLocalPagamento", T::tpString},
    {"CONTA_CORRENTE_DEFAULT", "CedenteContaNumero", T::tpString},
    {"DIGITO_CONTA_CORRENTE_DEFAULT", "CedenteContaNumeroDV", T::tpString},
    {"ID_ESPECIE_COBRANCA", "CedenteConvenioNumero", T::tpString},
    {"CODIGO_BANCO", "CedenteContaCodigoBanco", T::tpString},
    {"CNPJ_CLIENTE", "SacadoCPFCNPJ", T::tpString},
    {"EMAIL_FINANCEIRO", "SacadoEmail", T::tpString},
    {"ENDERECO_NUMERO_PLUGBOLETO", "SacadoEnderecoNumero", T::tpString},
    {"BAIRRO", "SacadoEnderecoBairro", T::tpString},
    {"CEP", "SacadoEnderecoCep", T::tpString},
    {"CIDADE", "SacadoEnderecoCidade", T::tpString},
    {"COMPLEMENTO_CEDENTE", "SacadoEnderecoComplemento", T::tpString},
    {"ENDERECO", "SacadoEnderecoLogradouro", T::tpString},
    {"SacadoEnderecoPais", "SacadoEnderecoPais", T::tpString},
    {"UF", "SacadoEnderecoUf", T::tpString},
    {"NOME_CLIENTE", "SacadoNome", T::tpString},
    {"SacadoTelefone", "SacadoTelefone", T::tpString},
    {"SacadoCelular", "SacadoCelular", T::tpString},
    {"DATA_EMISSAO", "TituloDataEmissao", T::tpString},
    {"DATA_VENCIMENTO", "TituloDataVencimento", T::tpString},
    {"NUMERO_TITULO_BANCO", "TituloNossoNumero", T::tpString},
    {"NUMERO_TITULO", "TituloNumeroDocumento", T::tpString},
    {"VALOR", "TituloValor", T::tpMoney},
    {"ACEITE_COBRANCA", "TituloAceite", T::tpString},
    {"TituloDocEspecie", "TituloDocEspecie", T::tpString},
    {"", "TituloCodDesconto", T::tpString},
    {"DATA_DESCONTO", "TituloDataDesconto", T::tpString},
    {"DESCONTO", "TituloValorDescontoTaxa", T::tpString},
    {"", "TituloCodDesconto2", T::tpString},
    {"", "TituloDataDesconto2", T::tpString},
    {"", "TituloValorDescontoTaxa2", T::tpString},
    {"", "TituloCodigoJuros", T::tpString},
    {"", "TituloDataJuros", T::tpString},
    {"", "TituloValorJuros", T::tpString},
    {"TituloCodigoMulta", "TituloCodigoMulta", T::tpString},
    {"TituloDataMulta", "TituloDataMulta", T::tpString},
    {"MULTA", "TituloValorMultaTaxa", T::tpString},
    {"TituloCodProtesto", "TituloCodProtesto", T::tpString},
    {"DIAS_PROTESTO", "TituloPrazoProtesto", T::tpString},
    {"", "TituloCodBaixaDevolucao", T::tpString},
    {"", "TituloPrazoBaixa", T::tpString},
    {"", "TituloSacadorAvalista", T::tpString},
    {"", "TituloSacadorAvalistaEndereco", T::tpString},
    {"", "TituloSacadorAvalistaCidade", T::tpString},
    {"", "TituloSacadorAvalistaCEP", T::tpString},
    {"", "TituloSacadorAvalistaUF", T::tpString},
    {"", "TituloInscricaoSacadorAvalista", T::tpString},
    {"", "TituloEmissaoBoleto", T::tpString},
    {"", "TituloCategoria", T::tpString},
    {"", "TituloPostagemBoleto", T::tpString},
    {"", "TituloCodEmissaoBloqueto", T::tpString},
    {"", "TituloOutrosAcrescimos", T::tpString},
    {"", "TituloInformacoesAdicionais", T::tpString},
    {"", "TituloInstrucoes", T::tpString},
    {"", "TituloParcela", T::tpString},
    {"", "TituloVariacaoCarteira", T::tpString},
    {"", "TituloCodigoReferencia", T::tpString},
    {"", "TituloTipoCobranca", T::tpString},
};

// Kept as a list of its own with a single tpInteger row, built in the same way as the title list.
const ColumnRow kTipoImpressao[] = {
    {"TIPO_IMPRESSAO_PLUGBOLETO", "TipoImpressao", T::tpInteger},
};

// Rows keyed by the service field, with empty names in the mapping.
struct FieldRow {
    // Becomes the key exactly as written, including its case.
    const char* campo;
    TJSONTipoCampo tipo;
};

// Spelling matters because the text is the key: the postcode ends in "CEP" here, but in "Cep" in
// the title table's SacadoEnderecoCep.
const FieldRow kCedente[] = {
    {"CedenteRazaoSocial", T::tpString},
    {"CedenteNomeFantasia", T::tpString},
    {"CedenteCPFCNPJ", T::tpString},
    {"CedenteEnderecoLogradouro", T::tpString},
    {"CedenteEnderecoNumero", T::tpString},
    {"CedenteEnderecoComplemento", T::tpString},
    {"CedenteEnderecoBairro", T::tpString},
    {"CedenteEnderecoCEP", T::tpString},
    {"CedenteEnderecoCidadeIBGE", T::tpString},
    {"CedenteTelefone", T::tpString},
    {"CedenteEmail", T::tpString},
};

// The two tpBoolean rows are the exceptions; codes and numbers such as ContaNumero are tpString.
const FieldRow kConta[] = {
    {"ContaCodigoBanco", T::tpString},        {"ContaAgencia", T::tpString},
    {"ContaAgenciaDV", T::tpString},          {"ContaNumero", T::tpString},
    {"ContaNumeroDV", T::tpString},           {"ContaTipo", T::tpString},
    {"ContaCodigoBeneficiario", T::tpString}, {"ContaCodigoEmpresa", T::tpString},
    {"ContaValidacaoAtiva", T::tpBoolean},    {"ContaImpressaoAtualizada", T::tpBoolean},
};

// Three types are mixed here. ConvenioNumero and ConvenioNumeroRemessa are tpString in spite of
// their names, while Conta, the one key without the prefix, and ConvenioDensidaDeRemessa are
// tpInteger.
const FieldRow kConvenio[] = {
    {"ConvenioNumero", T::tpString},
    {"ConvenioDescricao", T::tpString},
    {"ConvenioCarteira", T::tpString},
    {"ConvenioEspecie", T::tpString},
    {"ConvenioPadraoCNAB", T::tpString},
    {"ConvenioReiniciarDiariamente", T::tpBoolean},
    {"ConvenioNumeroRemessa", T::tpString},
    {"ConvenioUtilizaVan", T::tpBoolean},
    {"Conta", T::tpInteger},
    {"ConvenioDensidaDeRemessa", T::tpInteger},
    {"ConvenioApiId", T::tpString},
    {"ConvenioApiKey", T::tpString},
    {"ConvenioApiSecret", T::tpString},
    {"ConvenioEstacao", T::tpString},
    {"ConvenioNossoNumeroBanco", T::tpBoolean},
};

// N is deduced from the array, so a row added to a table is picked up without a change here. The
// caller owns the returned list.
template <size_t N> TListaCampos* buildByColumn(const ColumnRow (&rows)[N])
{
    auto* lista = new TListaCampos;
    // The column is used twice, as key and inside the mapping. NUMERO_TITULO gives the key
    // "NUMERO_TITULO", the same source column, and the service field "TituloNumeroDocumento".
    for (const ColumnRow& r : rows)
        lista->Add(QString::fromLatin1(r.coluna),
                   std::make_unique<TDeDadosParaJSON>(QString::fromLatin1(r.coluna), QString::fromLatin1(r.campo), r.tipo));
    return lista;
}

template <size_t N> TListaCampos* buildByField(const FieldRow (&rows)[N])
{
    auto* lista = new TListaCampos;
    // Here the service field is found only in the key, since both names in the mapping are empty.
    // ContaNumero gives the key "ContaNumero" with nothing but tpString behind it.
    for (const FieldRow& r : rows)
        lista->Add(QString::fromLatin1(r.campo), std::make_unique<TDeDadosParaJSON>(QString(), QString(), r.tipo));
    return lista;
}

}  // namespace

void CriarMapasPlugBoleto()
{
    // One pointer stands for all five, so they have to be built and released together. If only
    // CamposConta were released, a later call would return here and leave it null; if only
    // CamposTitulo were, the other four pointers would be overwritten while their lists still
    // exist.
    if (CamposTitulo)
        return;
    CamposTitulo = buildByColumn(kTitulo);
    CamposTipoImpressao = buildByColumn(kTipoImpressao);
    CamposCedente = buildByField(kCedente);
    CamposConta = buildByField(kConta);
    CamposConvenio = buildByField(kConvenio);
}

// Takes the pointer by reference so that the caller's own variable becomes null. Deleting the list
// also frees its mappings, which it holds through unique_ptr.
void LiberarLista(TListaCampos*& lista)
{
    if (!lista)
        return;
    delete lista;
    // Makes a second release harmless and, for CamposTitulo, lets CriarMapasPlugBoleto build the
    // lists again.
    lista = nullptr;
}

void LiberarMapasPlugBoleto()
{
    // The lists do not refer to each other, so their order is free. Copies of these pointers kept
    // elsewhere are invalid afterwards, even if the maps are built again.
    LiberarLista(CamposTitulo);
    LiberarLista(CamposTipoImpressao);
    LiberarLista(CamposCedente);
    LiberarLista(CamposConta);
    LiberarLista(CamposConvenio);
}
