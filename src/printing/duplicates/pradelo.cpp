// Pradelo's duplicate on the report component RDPrintDup (the host's 36 x 80 page): one report per
// title of Q_Impressao_Duplicata_Pradelo, its value times the title's index; nothing is recorded.
// The receiver of refusals hears each selected note without a title (SemPagina) and the note of
// each duplicate that went out (Saiu).

#include "printing/duplicates/duplicatas.h"

#include "frame/rotinas.h"
#include "frame/u_tavro.h"
#include "host/screens/nota_faturada.h"
#include "platform/db/dataset.h"
#include "platform/report/rdprint.h"
#include "printing/common/campos.h"
#include "printing/common/registro.h"

#include <QDate>

namespace {

using namespace tavro::printing;
using namespace tavro::printing::duplicatas;

constexpr int k12 = 32;
constexpr int k17 = 64;

// The amount here is the note's total; the duplicate's own amount depends on the index and is
// printed by imprime on the same line.
const Campo kCampos[] = {
    {12, 5, "valor_nota_saida", ",0.00", 10, Ajuste::Direita},
    {12, 16, "nota_saida", nullptr},
    {12, 41, "numero_titulo", nullptr},
    {14, 28, "desconto", nullptr},
    {18, 27, "razao_social", nullptr},
    {19, 27, "endereco_cobranca", nullptr},
    {20, 27, "praca_pagamento", nullptr},
    {21, 27, "praca_pagamento", nullptr},
    {.linha = 21, .coluna = 63, .campo = "CEP_Cobranca", .atributo = k17},
    {.linha = 22, .coluna = 59, .campo = "inscricao_estadual", .atributo = k17},
    {30, 27, "mora_diaria", ",0.00", 5, Ajuste::Direita},
};

// The title's index value on the note's issue date; 1 for a title without index.
double fatorIndice(double sequencialTitulo)
{
    // The inner joins give no row for a title without an index, nor for one without an order or a
    // note, and the factor is then 1, which leaves the value unchanged. An index value of 5.25
    // turns 200 into 1050.
    auto q = NovaQuery(
        {"SELECT tavro_fin.valor_indice( t.codigo_indice, n.data_emissao) valor_indice", "  FROM tavro_fin.titulo_receber t",
         "  JOIN tavro_fin.relacionamento_titulo_receber r ON r.sequencial_titulo_receber = t.sequencial_titulo_receber",
         "  JOIN tavro_ven.pedido p ON p.sequencial_pedido = r.sequencial_pedido",
         "  JOIN tavro_mat.nota_saida n ON n.sequencial_pedido = p.sequencial_pedido",
         "  JOIN tavro_fin.indice i ON i.codigo_indice = t.codigo_indice",
         " WHERE t.sequencial_titulo_receber = :p_sequencial_titulo_receber"});
    q->ParamByName(QStringLiteral("p_sequencial_titulo_receber")).SetAsFloat(sequencialTitulo);
    q->Open();
    return q->IsEmpty() ? 1 : Valor(*q, "valor_indice");
}

void imprime(TRDprint& rd, TF_Nota_Faturada& tela, const TDataSet& t, double valor)
{
    const QDate emissao = t.FieldByName(QStringLiteral("Data_Emissao"))->AsDateTime().date();
    rd.Imp(7, 39,
           emissao.toString(QStringLiteral("dd")) + QStringLiteral(" DE ") + Maiusculas(MesExtenso(quint8(emissao.month()))) +
               QStringLiteral(" DE ") + emissao.toString(QStringLiteral("yyyy")));
    ImprimeCampos(rd, t, kCampos);
    rd.Imp(12, 3, QStringLiteral("R$"));
    rd.Imp(12, 28, QStringLiteral("R$"));
    rd.Imp(12, 30, AlinhaDireita(Mascara(",0.00", valor), 10));
    const QString vencimento = Texto(t, "data_vencimento");
    // A due date equal to the issue date, compared as text, gives way to the presentation wording.
    rd.ImpF(12, 53, vencimento == Texto(t, "data_emissao") ? QStringLiteral("C/Apresen.") : vencimento, k12);
    rd.ImpF(14, 43, QStringLiteral("_"), k12);
    const QString desconto = Texto(t, "data_desconto");
    // An underscore fills the cell when the title has no discount date.
    if (desconto.isEmpty())
        rd.ImpF(14, 50, QStringLiteral("_"), k12);
    else
        rd.Imp(14, 50, desconto);
    rd.ImpF(20, 63, Texto(t, "UF_Cobranca") + QLatin1Char(' '), k17);
    rd.ImpF(22, 27, DocumentoCliente(t), k17);
    // Fills the three pieces printed next; at 43 characters from column 28 they end at column 70.
    ExtensoAsteriscos(tela, valor);
    rd.Imp(24, 28, Maiusculas(LimpaTextoImpressao(tela.ExtensoLinha1)));
    rd.Imp(25, 28, Maiusculas(LimpaTextoImpressao(tela.ExtensoLinha2)));
    rd.Imp(26, 28, Maiusculas(LimpaTextoImpressao(tela.ExtensoLinha3)));
    rd.Imp(32, 23, emissao.toString(QStringLiteral("dd")));
    rd.Imp(32, 29, emissao.toString(QStringLiteral("MM")));
    rd.Imp(32, 35, emissao.toString(QStringLiteral("yyyy")));
}

}  // namespace

void impressao_duplicata_pradelo(TF_Nota_Faturada** tela)
{
    TQuery* rows = (*tela)->Q_Impressao_Duplicata_Pradelo;
    rows->Close();
    rows->Open();
    // The marchant statement is tried only when the first read is empty. It needs the selection
    // and the order added, and it stays in the query, so later runs on this screen start from it.
    if (rows->IsEmpty() && TemMarchant(**tela)) {
        rows->Close();
        rows->SQL().SetText((*tela)->Q_Impressao_Duplicata_Marchant->SQL().Text());
        rows->SQL().Add(
            QStringLiteral("and nf.sequencial_nota_saida in ( SELECT NUMERO FROM TAVRO.CLAUSULA_IN WHERE CHAVE = 0)"));
        rows->SQL().Add(QStringLiteral("order by nf.nota_saida"));
        rows->Open();
    }
    // A first pass over the rows collects the notes, so that those without a title are named
    // before any report opens. The printing loop then goes back to the first row.
    QList<double> notas;
    for (rows->First(); !rows->Eof(); rows->Next())
        notas << Valor(*rows, "sequencial_nota_saida");
    NomeiaSemDuplicata(notas);
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const double valor = Valor(*rows, "valor_duplicata") * fatorIndice(Valor(*rows, "sequencial_titulo_receber"));
        TRDprint& rd = *(*tela)->RDPrintDup;
        rd.Abrir();
        // Only this title is given up; the loop moves on and its note is not told as sent.
        if (!rd.Setup()) {
            rd.Fechar();  // abandoned: this duplicate is skipped
            continue;
        }
        // A page that fails midway is discarded instead of closed, and the error then ends the
        // run, leaving the remaining titles unprinted.
        try {
            imprime(rd, **tela, *rows, valor);
        } catch (...) {
            rd.Descartar();
            throw;
        }
        // The note is told only when closing reports success, once per duplicate: a note with
        // three printed titles is told three times.
        if (rd.Fechar())
            Saiu(Valor(*rows, "sequencial_nota_saida"));
    }
}
