// Tolvane's return notes: the firm's entry-note form of 66 x 166 at six lines per inch and 20
// characters per inch, behind the host's print dialog, on varmok's page (items from line 25
// carried over in pages of 14 and 13 rows, the referred notes' body observations as item notes) with
// the page label at line 52. With controla_formulario 0 a return not yet printed is numbered after
// the company's highest number of series 6 under the sequence lock; the guard reads the entry note.

#include "printing/returns/varmok.h"
#include "printing/returns/layouts.h"

#include "platform/db/query.h"
#include "platform/report/rdprint.h"
#include "printing/common/registro.h"

namespace {

using namespace tavro::printing;
using namespace tavro::printing::returns;

const Campo kCabecalho[] = {
    {.linha = 14, .coluna = 2, .campo = "DESCRICAO_NATUREZA_OPERACAO", .corte = 40, .atributo = 64},
    {14, 49, "CODIGO_NATUREZA_OPERACAO", nullptr},
    {17, 2, "RAZAO_SOCIAL_CLIENTE", nullptr},
    {17, 148, "DATA_EMISSAO", nullptr},
    {19, 4, "ENDERECO_CLIENTE", nullptr},
    {19, 79, "BAIRRO_CLIENTE", nullptr},
    {19, 124, "CEP_CLIENTE", nullptr},
    {19, 148, "DATA_ENTRADA", nullptr},
    {21, 4, "CIDADE_CLIENTE", nullptr},
    {21, 66, "FONE_CLIENTE", nullptr},
    {21, 95, "UF_CLIENTE", nullptr},
    {21, 106, "INSCRICAO_ESTADUAL_CLIENTE", nullptr},
};

const Campo kProduto[] = {
    {0, 2, "CODIGO_PRODUTO", "#######", 7, Ajuste::Preenche},
    {.linha = 0, .coluna = 12, .campo = "DESCRICAO_PRODUTO", .corte = 40},
    {0, 72, "PESO", "#,###,###.000", 12, Ajuste::Preenche},
    {0, 88, "CODIGO_SITUACAO_TRIBUTARIA", nullptr},
    {.linha = 0, .coluna = 94, .campo = "CODIGO_UNIDADE_MEDIDA", .corte = 3},
    {0, 99, "QUANTIDADE", "00#.###", 7, Ajuste::Preenche},
    {0, 119, "VALOR_UNITARIO", kValor, 10, Ajuste::Preenche},
    {0, 145, "VALOR_TOTAL_PRODUTO", kValor, 10, Ajuste::Preenche},
    {0, 156, "ALIQUOTA_ICMS", "#0.0"},
};

// Varmok's value boxes, footer, carrier and volumes (without the weights) and name, three lines down.
const Deslocamento kTresLinhas{{{36, 39}, {39, 42}, {41, 44}, {44, 47}, {46, 49}, {48, 51}}, {}};
const std::vector<Campo> kValores = kTresLinhas.campos(varmok::kVarmok.valores);
const std::vector<TextoFixo> kZeros = kTresLinhas.textos(varmok::kVarmok.zeros);
const std::vector<TextoFixo> kAsteriscos = kTresLinhas.textos(varmok::kVarmok.asteriscos);
const std::vector<TextoFixo> kRodapeContinua = kTresLinhas.textos(varmok::kVarmok.rodapeContinua);
const std::vector<Campo> kTotais = kTresLinhas.campos(varmok::kVarmok.totais);
const std::vector<TextoFixo> kLiterais = kTresLinhas.textos(varmok::kVarmok.literais);

const varmok::Forma kTolvane = {false,       {8, 102},        kCabecalho, {17, 104}, 24,        kProduto, kValores,  kZeros,
                                kAsteriscos, kRodapeContinua, kTotais,    {},        kLiterais, {52, 2},  {63, 144}, 21};

// controla_formulario 0, read for every return: a return not yet printed is numbered after the
// series-6 maximum; any other prints its entry note's number.
bool numeraPelaSerie(const TDataSet& devolucao)
{
    return NumeraFormularios() && Texto(devolucao, "SITUACAO_DEVOLUCAO") != QLatin1String("I");
}

// One more than the company's highest number of series 6, species NF: of its entry and outbound
// notes and of the numbers its returns were already given (their entry notes of that series), so
// under the sequence lock a number is given once.
double proximoDaSerie(const TDataSet& devolucao)
{
    const double empresa = Valor(devolucao, "CODIGO_EMPRESA");
    auto q = NovaQuery({
        "        SELECT MAX(nota_entrada)+1 numero_nota ",
        "          FROM ( ",
        "        SELECT MAX(nota_entrada) nota_entrada ",
        "          FROM tavro_mat.nota_entrada ",
        "         WHERE codigo_empresa = :codigo_empresa ",
        "           AND serie = '6' ",
        "           AND especie = 'NF' ",
        "        UNION ALL ",
        "        SELECT MAX(nota_saida) nota_entrada ",
        "          FROM tavro_mat.nota_saida ",
        "         WHERE codigo_empresa = :codigo_empresa ",
        "           AND serie = '6' ",
        "           AND especie = 'NF' ",
        "        UNION ALL ",
        "        SELECT MAX(dc.numero_nota_entrada) nota_entrada ",
        "          FROM tavro_ven.devolucao_cliente dc ",
        "          JOIN tavro_mat.nota_entrada ne ON ne.sequencial_nota_entrada = dc.sequencial_nota_entrada ",
        "         WHERE ne.codigo_empresa = :codigo_empresa ",
        "           AND ne.serie = '6' ",
        "           AND ne.especie = 'NF' ) numeros ",
    });
    q->ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(empresa);
    q->Open();
    const TField* numero = q->FieldByName(QStringLiteral("NUMERO_NOTA"));
    if (numero->IsNull())
        RecusaErro(QStringLiteral("A empresa %1 não tem nota fiscal da série 6; a devolução não foi impressa.").arg(empresa),
                   Valor(devolucao, "ID_DEVOLUCAO_CLIENTE"));
    return numero->AsFloat();
}

}  // namespace

void impressao_nota_devolucao_tolvane(TF_Devolucao_Nota_Saida* tela, TRDprint* rd)
{
    Membro membro;
    membro.pagina = {66, 166, Seis, S20cpp};
    membro.escolha = Escolha::PrintDialog1;
    membro.guarda = Guarda::SituacaoNotaEntrada;
    membro.sequencia = numeraPelaSerie;
    membro.proximo = proximoDaSerie;
    // A return printed before is recorded again: with the number it was given, not its entry note's.
    membro.mantemNumero = true;
    membro.consulta = [](QStringList& selecao, QStringList&) { varmok::ObservacaoDaDevolucao(selecao); };
    membro.imprime = [](Devolucao& d) { varmok::ImprimePagina(d, kTolvane); };
    Executa(tela, rd, membro);
}
