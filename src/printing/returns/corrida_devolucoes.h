#pragma once
// The run every return-note layout shares: the selection of the chosen returns, the queries, the
// page set-up and printer choice, the number of each return and its recording.
//
// The printer choice, the page set-up and what a cancelled set-up or an empty selection does follow
// printing/common/corrida.h. Numbering and recording follow the rule of printing/common/registro.h: the pages are built in
// one transaction of the run, each recorded return's number stored in the return and as the
// company's last number (never moving backwards), committed; then the pages go out; then the
// returns are marked printed ('I'). A refusal (the item limit) or a failure rolls the whole run back
// and discards its report; a preview takes and records nothing.
// - The guard: a return whose situation (the return's, its entry note's, or either) is 'I' or 'C'
//   prints again with the number it holds (the one stored when it was numbered; its source's when
//   it holds none) and records nothing; a member may guard against only one of the two entry-note
//   situations.
// - Under the sequence lock a return that holds a number keeps it; a company without a sequence
//   row is refused; a return that records nothing takes no number (its entry note's number prints
//   when it holds none).

#include "host/screens/devolucao_nota_saida.h"
#include "printing/common/blocos.h"
#include "printing/common/campos.h"
#include "printing/common/corrida.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <span>

class TDataSet;
class TQuery;
class TRDprint;

namespace tavro::printing::returns {

// ----- statements

// The return query's select lines: linhas[n] is line n (1 to 80; [0] is empty). A member changes a
// line in place; a line set empty is left out.
QStringList LinhasSelecao();
// The return query's FROM and WHERE part (lines 81 to 95, with the outer joins as LEFT JOINs).
QStringList LinhasOrigem();
// The older forms' client columns: the client's own name (line 31) and document (lines 39 to 41),
// without the entity and configuration joins.
void ClienteSemEntidade(QStringList& selecao, QStringList& origem);
// The tables and conditions of the returned products (parameter ID_DEVOLUCAO_CLIENTE): each item
// with its outbound note's line, product, client and the product's ICMS group line for the
// client's state and the note's order category.
QStringList OrigemItens();
// The item query (parameter ID_DEVOLUCAO_CLIENTE): product rows, then discount rows.
QStringList ConsultaItens();
// The tax-breakdown query (parameter SEQUENCIAL_NOTA_ENTRADA): the entry note's ICMS lines.
QStringList ConsultaTributacao();

// The statement with its change tag (such as "PRG#7920") as a comment after its first SELECT or
// BEGIN; unchanged for an empty tag.
QStringList Etiquetada(QStringList linhas, const QString& etiqueta);

// A new open query of the lines with ID_DEVOLUCAO_CLIENTE (or another parameter) bound.
std::unique_ptr<TQuery> AbreConsulta(const QStringList& linhas, const char* parametro, double valor);

// ----- texts and lines of the page

// The client document grouped by TIPO_PESSOA ('J': NN.NNN.NNN/NNNN-NN, others NNN.NNN.NNN-NN) from
// the characters of CGC_CLIENTE as they stand.
QString DocumentoCliente(const TDataSet& devolucao);
// Prints the cells (their texts as stored); cells of row 0 go to linhaBanda.
void ImprimeCelulas(TRDprint& rd, const TDataSet& ds, std::span<const Campo> campos, int linhaBanda = 0);
// An item note from line L at the column: one line per carriage return, line feeds dropped. Returns
// the line of its last piece.
int ImprimeNotaItem(TRDprint& rd, int linha, int coluna, const QString& texto);
// The entry note's observations joined into one line, trimmed, in pieces of `largura`.
QStringList PedacosObservacao(const QString& texto, int largura);
// The reference notes: the heading at line `cabecalho`, one referred note a line below it up to
// line `fim` - 1; nothing when the return refers to no note. Returns the notes printed.
int ImprimeNotasReferidas(TRDprint& rd, double idDevolucao, int cabecalho, int fim, int coluna, const QString& etiqueta = {});
// The setting controla_formulario, read now, is 0: the library numbers the forms (a null setting
// is not 0).
bool NumeraFormularios();
// The item limit: more than `limite` counted lines refuse the return `devolucao` (and the run).
void VerificaLimite(int contados, int limite, double devolucao);

// ----- the run

// One return while its page is built.
struct Devolucao {
    TF_Devolucao_Nota_Saida& tela;
    TRDprint& rd;
    TQuery& linha;     // the return query on the return
    double numero;     // N
    bool numerada;     // the page carries the number taken (else the one it would get)
    QString etiqueta;  // the member's change tag of its statements
};

// The standard item block: product rows, discount rows and item notes from line inicio + 1, one
// empty line, the observation lines, then the item limit.
struct BlocoItens {
    int inicio;                      // L before the first row
    std::span<const Campo> produto;  // cells of a product row (row 0)
    Campo descricaoDesconto;
    Campo valorDesconto;  // printed only when VALOR_DESCONTO > 0
    int colunaNota;
    int colunaObservacao;
    int larguraObservacao;
    int limite;
};
// Returns L after the observation lines. With `itens`, the item query is left open on it.
int ImprimeItens(Devolucao& d, const BlocoItens& bloco, std::unique_ptr<TQuery>* itens = nullptr);

// The reference-note block: heading line, the line after the last note line, column (0: none).
struct BlocoReferencias {
    int cabecalho = 0;
    int fim = 0;
    int coluna = 0;
};
// The page of the forms that print a return as the standard run does: N ("000000", expanded), the
// header cells and the client document, the item block, the totals, carrier and volume cells with
// their fixed texts, the reference notes.
struct PaginaPadrao {
    Pos numero;
    std::span<const Campo> cabecalho;
    Pos documento;
    BlocoItens itens;
    std::span<const Campo> totais;
    std::span<const TextoFixo> literais;
    BlocoReferencias referencias;
};
void ImprimePaginaPadrao(Devolucao& d, const PaginaPadrao& pagina);

enum class Guarda {
    SituacaoDevolucao,     // the return's SITUACAO
    SituacaoNotaEntrada,   // the entry note's SITUACAO
    NotaEntradaImpressa,   // only an entry note 'I' records nothing
    NotaEntradaCancelada,  // only an entry note 'C' records nothing
    Ambas,                 // neither the return's nor its entry note's
};

struct Membro {
    Pagina pagina;
    Escolha escolha = Escolha::Setup;
    Guarda guarda = Guarda::SituacaoDevolucao;
    // The change tag the member's property, item, reference-note and recording statements carry.
    QString etiqueta;
    // True when a recorded return takes its number under the sequence lock; unset: the entry
    // note's number.
    std::function<bool(const TDataSet& devolucao)> sequencia;
    // The next number of a return numbered under the lock, read from what is stored now; unset:
    // the company's sequence.
    std::function<double(const TDataSet& devolucao)> proximo;
    // True: a recorded return that holds a number prints and keeps it, whatever its number source.
    bool mantemNumero = false;
    // False: a recorded return is only marked printed; no number is stored.
    bool gravaNumero = true;
    // The form's rule for a number taken from the sequence (such as SeisDigitos).
    std::function<double(double numero)> ajustaNumero;
    // False: a recorded return printed with its entry note's number stores neither that number nor
    // the company's last number (only numbers taken from the sequence are stored).
    bool gravaNumeroEntrada = true;
    // The member's own writes of a recorded return's number, in the run's transaction once the
    // number is stored.
    std::function<void(const TDataSet& devolucao, double numero)> numerada;
    // False: the property chosen on the host screen is not read (the member's address comes from
    // a property of its own).
    bool propriedadeTela = true;
    // The order of the return query.
    QString ordem = QStringLiteral(" ORDER BY DEVOLUCAO_CLIENTE.ID_DEVOLUCAO_CLIENTE");
    // The member's changes to the return query's lines.
    std::function<void(QStringList& selecao, QStringList& origem)> consulta;
    // Prints one return's page.
    std::function<void(Devolucao&)> imprime;
};

void Executa(TF_Devolucao_Nota_Saida* tela, TRDprint* rd, const Membro& membro);

}  // namespace tavro::printing::returns
