#pragma once
// Blocks of a note that the outbound and standalone forms print alike: the ICMS summary, the NCM
// grid.

#include "printing/common/campos.h"

#include <QString>
#include <QStringList>

class TDataSet;
class TRDprint;

namespace tavro::printing {

// One ICMS summary row, the current row of `resumo`, at the line: CODIGO_NATUREZA_OPERACAO right 7,
// BASE_CALCULO right 12, OBSERVACAO left `largura`, IMPOSTO_DEBITADO right 12, ALIQUOTA "##0.00".
void ImprimeLinhaResumoIcms(TRDprint& rd, const TDataSet& resumo, int linha, const int (&colunas)[5], int largura);
// The rows of `resumo` from its first, one a line after `linha`; the heading (when given) at
// posCabecalho once there is a row. Gives the line of the last row (`linha` when none).
int ImprimeResumoIcms(TRDprint& rd, TDataSet& resumo, int linha, const int (&colunas)[5], int largura,
                      const QString& cabecalho = {}, Pos posCabecalho = {});

// Where the note's product items are.
enum class ItensNcm {
    Saida,   // an outbound note's (TAVRO_VEN.ITEM_SAIDA_PRODUTO, by product sequence)
    Avulsa,  // a standalone note's (TAVRO_MAT.ITEM_NOTA_SERVICO, by product code)
};
// The distinct "classification-NCM" pairs of the note's products, in code order. marca: the
// statement's mark after SELECT as it stands ("/*PRG#6197*/"; empty for none).
QStringList ClassificacoesNcm(ItensNcm itens, double sequencialNota, const QString& marca);
// The first eight pairs, four a line on the two lines at the four columns.
void GradeNcm(TRDprint& rd, const QStringList& ncm, const int (&linhas)[2], const int (&colunas)[4]);

}  // namespace tavro::printing
