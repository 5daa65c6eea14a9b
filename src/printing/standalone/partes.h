#pragma once
// The parts of a standalone note that the layouts print: the statements of its titles, items, tax
// lines and texts, the cells of a band row and the lower blocks of the carry-over forms.

#include "printing/common/blocos.h"
#include "printing/common/campos.h"
#include "printing/standalone/consulta.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <span>
#include <vector>

class TDataSet;
class TQuery;
class TRDprint;

namespace tavro::printing::standalone {

struct Titulo {
    QString numero;
    QString vencimento;
    double valor;
};
// The note's receivable titles by due date (the first due date when IMPRESSAO_VENCIMENTO_FAT is 'O').
std::vector<Titulo> Titulos(const NotaAvulsa& n);

enum class FormaItens {
    Limite,      // the item table with the product's weight unit and fiscal classification
    LimiteNS,    // as Limite, the unit as the item stores it
    LimiteTipo,  // as LimiteNS, with the item's TIPO
    Transporte,  // the item table alone
    Produtos,    // the items of TIPO 'P', with their fiscal classification
    Servicos,    // the items of TIPO 'S'
};
// The note's items in item order, open on the first.
std::unique_ptr<TQuery> Itens(const NotaAvulsa& n, FormaItens forma);
// The ICMS-group texts that apply to the note; with regimeRicms a text of the decree's regime
// applies only to a customer under it.
QStringList ObservacoesGrupo(const NotaAvulsa& n, bool regimeRicms = false);
// The note's ICMS tax lines, open.
std::unique_ptr<TQuery> LinhasTributacao(const NotaAvulsa& n);
// The statement open with the note's SEQUENCIAL_NOTA_SAIDA bound to `parametro`.
std::unique_ptr<TQuery> AbreDaNota(const NotaAvulsa& n, const QStringList& sql, const char* parametro);
// The sums of VALOR_TOTAL of the note's products (TIPO 'P') and of its services ('S'); 0 without any.
double TotalProdutos(const NotaAvulsa& n);
double TotalServicos(const NotaAvulsa& n);
// The ISS the note's tax lines debit (tax type 11); 0 without any.
double IssDebitado(const NotaAvulsa& n);
// The description of an item cleaned and joined into one line.
QString DescricaoItem(const TQuery& itens);
// The amount in words of the note's VALOR_TOTAL, the letters a to z raised (an accented letter keeps
// its case), cleaned for the printer, in pieces of 80 characters: at most `maximo` (0: all); none
// for a total of 0.
QStringList ExtensoValorTotal(const TDataSet& nota, int maximo);
// The pieces of a text of `tamanho` characters, those starting before `maximo` pieces, empty skipped.
QStringList PedacosJuntos(const QString& texto, int tamanho, int maximo);

// ----- cells

struct Celula {
    int coluna;
    QString texto;
    int atributo = 0;
};
using LinhaCorpo = std::vector<Celula>;
// The cells of a band row (Campo of line 0) as the dataset's current row gives them.
LinhaCorpo Celulas(const TDataSet& ds, std::span<const Campo> campos);

// The freight cell of the item-limit forms: FRETE for freight paid by the customer (TIPO_FRETE 2),
// else "0,00".
QString FreteItemLimite(const TDataSet& nota);

// ----- blocks of the carry-over forms

// The ICMS-group texts at the column from the line, each in up to three lines (characters 1 to
// 139, 140 to 298, 299 to 450); returns the line after the last.
int ImprimeObservacoesIcms(TRDprint& rd, const QStringList& textos, int linha, int coluna);
// The note's OBSERVACOES_ADICIONAIS in slices of 70 at the column from the line: up to four lines,
// a fifth to seventh only while the line is above 57.
void ImprimeObservacoesAdicionais(TRDprint& rd, const TDataSet& nota, int linha, int coluna);
// The lower blocks of the carry-over forms, in this order: the body observation in two lines of
// 150, the ICMS summary (rows at columns 2, 11, 24, 49 and 66), the additional observation from the
// line after it, the NCM grid, the customer and total line and the number at double width.
struct Cauda {
    Pos corpo;
    Pos resumo;
    int linhaAposResumo;  // the additional observation's first line after printed summary rows
    int colunaAdicionais;
    int linhaNcm;
    int colunasNcm[4];
    int linhaCliente;
    int colunaCliente;
    int colunaValor;
    Pos numero;
};
void ImprimeCauda(TRDprint& rd, const NotaAvulsa& n, const Cauda& cauda);
// The number at double width at the foot's place, as the foot and a page that goes on print it.
void ImprimeNumeroCauda(TRDprint& rd, const NotaAvulsa& n, const Cauda& cauda);

}  // namespace tavro::printing::standalone
