// Cambrio's return note: a form of 72 x 170 at six lines per inch and 20 characters per inch,
// behind the host's print dialog and always in the component's preview; the number from the entry
// note or the note sequence, by controla_formulario; items from line 28 without a limit, the
// observation at lines 41 and 42, the ICMS lines from line 58, the number as plain decimal text.
// Only an entry note already printed ('I') records nothing: a cancelled one is numbered too.

#include "printing/returns/layouts.h"
#include "printing/common/cambrio.h"
#include "printing/returns/lunavexnorte.h"
#include "printing/returns/orvelo.h"

#include "platform/db/query.h"
#include "platform/report/rdprint.h"

namespace {

using namespace tavro::printing;
using namespace tavro::printing::returns;
namespace forma = tavro::printing::formularios::cambrio;

const Campo kCabecalho[] = {
    {.linha = 14, .coluna = 8, .campo = "DESCRICAO_NATUREZA_OPERACAO", .corte = 40},
    {14, 52, "CODIGO_NATUREZA_OPERACAO", nullptr},
    {17, 9, "RAZAO_SOCIAL_CLIENTE", nullptr},
    {17, 150, "DATA_EMISSAO", nullptr},
    {19, 9, "ENDERECO_CLIENTE", nullptr},
    {19, 89, "BAIRRO_CLIENTE", nullptr},
    {19, 128, "CEP_CLIENTE", nullptr},
    {19, 150, "DATA_ENTRADA", nullptr},
    {21, 9, "CIDADE_CLIENTE", nullptr},
    {21, 70, "FONE_CLIENTE", nullptr},
    {21, 98, "UF_CLIENTE", nullptr},
    {21, 120, "INSCRICAO_ESTADUAL_CLIENTE", nullptr},
};
constexpr Pos kDocumento = {17, 115};

const Campo kItem[] = {
    {.linha = 0, .coluna = 18, .campo = "DESCRICAO_PRODUTO", .corte = 53},
    {0, 70, "PESO", "#,###,###.000", 12, Ajuste::Preenche},
    {0, 91, "CODIGO_SITUACAO_TRIBUTARIA", nullptr},
    {.linha = 0, .coluna = 97, .campo = "CODIGO_UNIDADE_MEDIDA", .corte = 3},
    {0, 100, "QUANTIDADE", "00#.###", 7, Ajuste::Preenche},
    {0, 108, "VALOR_UNITARIO", kValor, 10, Ajuste::Preenche},
    {0, 135, "VALOR_TOTAL_PRODUTO", kValor, 10, Ajuste::Preenche},
    {0, 156, "ALIQUOTA_ICMS", "##0.00"},
};

// The value boxes, the carrier's name and freight type.
const Campo kValores[] = {
    {45, 26, "BASE_ICMS", kValor},
    {45, 60, "IMPOSTO_ICMS", kValor},
    {45, 90, "BASE_ICMS_SUBSTITUICAO", kValor},
    {45, 120, "IMPOSTO_ICMS_SUBSTITUICAO", kValor},
    {45, 148, "TOTAL_PRODUTOS", kValor},
    {47, 26, "FRETE", kValor},
    {47, 90, "DESPESAS_ACESSORIAS", kValor},
    {47, 120, "VALOR_TOTAL_IPI", kValor},
    {47, 148, "VALOR_TOTAL", kValor},
    {50, 9, "RAZAO_SOCIAL_TRANSPORTADORA", nullptr},
    {50, 92, "TIPO_FRETE", nullptr},
};
const std::vector<Campo> kTotais = Junta({kValores, forma::kTransportadoraVolumes});

const TextoFixo kLiterais[] = {
    {8, 119, "XX"},
    {47, 60, "0,00"},
    {57, 10, "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota"},
};

// One ICMS line of the entry note, from line 58.
const Campo kIcms[] = {
    {.linha = 0, .coluna = 10, .campo = "CODIGO_NATUREZA_OPERACAO", .largura = 7, .ajuste = Ajuste::Direita},
    {0, 19, "BASE_CALCULO", "#,###,##0.00", 12, Ajuste::Direita},
    {.linha = 0, .coluna = 32, .campo = "OBSERVACAO", .largura = 22, .ajuste = Ajuste::Esquerda},
    {0, 57, "IMPOSTO_CREDITADO", "#,###,##0.00", 12, Ajuste::Direita},
    {0, 74, "ALIQUOTA", "##0.00"},
};

// The return's own observation, the volumes always 0, the ICMS-substitution base and amount, and
// lunavexnorte's tables.
void consulta(QStringList& selecao, QStringList& origem)
{
    lunavexnorte::ObservacaoEVolumes(selecao);
    orvelo::Substituicao(selecao);
    origem = lunavexnorte::Origem();
}

void pagina(Devolucao& d)
{
    TRDprint& rd = d.rd;
    const QString numero = QString::number(d.numero, 'g', 15);
    rd.ImpF(7, 144, numero, 8);
    ImprimeCelulas(rd, d.linha, kCabecalho);
    ImprimeEm(rd, kDocumento, DocumentoCliente(d.linha));

    auto itens = AbreConsulta(lunavexnorte::ItensSemDesconto(), "ID_DEVOLUCAO_CLIENTE", Valor(d.linha, "ID_DEVOLUCAO_CLIENTE"));
    int linha = 28;
    for (itens->First(); !itens->Eof(); itens->Next())
        ImprimeCelulas(rd, *itens, kItem, linha++);

    lunavexnorte::ImprimeObservacao(rd, {41, 9}, Texto(d.linha, "OBSERVACAO"));
    ImprimeCelulas(rd, d.linha, kTotais);
    ImprimeFixos(rd, kLiterais);

    auto icms = AbreConsulta(ConsultaTributacao(), "SEQUENCIAL_NOTA_ENTRADA", Valor(d.linha, "SEQUENCIAL_NOTA_ENTRADA"));
    linha = 58;
    for (icms->First(); !icms->Eof(); icms->Next())
        ImprimeCelulas(rd, *icms, kIcms, linha++);

    rd.ImpF(68, 107, numero, 8);
}

}  // namespace

void impressao_nota_devolucao_cambrio(TF_Devolucao_Nota_Saida* tela, TRDprint* rd)
{
    Membro membro;
    membro.pagina = {72, 170, Seis, S20cpp};
    membro.pagina.preview = true;
    membro.escolha = Escolha::PrintDialog1;
    membro.guarda = Guarda::NotaEntradaImpressa;
    membro.sequencia = lunavexnorte::NumeraPelaSequencia;
    // A return printed before is recorded again with the number it was given.
    membro.mantemNumero = true;
    membro.consulta = consulta;
    membro.imprime = pagina;
    Executa(tela, rd, membro);
}
