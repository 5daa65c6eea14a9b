#pragma once
// What every outbound-note layout shares: the page map cells, the texts of the note that several
// forms print alike, the selection of the notes, the note number and the run with its recording.
//
// The printer choice, the page set-up and what a cancelled set-up or an empty selection does follow
// printing/common/corrida.h (a run of one report a note chooses the printer and sets each report up
// in turn). Numbering and recording follow the rule of printing/common/registro.h: the report's pages are
// built with the numbers taken under the exclusive lock of TAVRO_MAT.NOTA_SAIDA_SEQUENCIA (the
// company's highest number plus one, or the user's number), each number is stored with the note's
// titles and the company's last number (never moving backwards) and committed; then the pages go
// out; then the notes are marked printed ('I') with the order's print date.
// - A note that holds a number keeps it: one printed before (shown again, recorded no more), or one
//   whose output failed (recorded when it is printed again).
// - A company without a sequence row has no number to give: the note is refused.
// - A user's number must fit the form's number box and belong to no other note of the company.
// - A preview shows the numbers the notes would get and the titles renumbered with them, and keeps
//   nothing; its print button prints the same notes as a direct print.

#include "host/screens/nota_faturada.h"
#include "printing/common/blocos.h"
#include "printing/common/campos.h"
#include "printing/common/corrida.h"
#include "printing/common/registro.h"
#include "printing/common/textos.h"
#include "printing/outbound/porta_serie.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <span>

class TDataSet;
class TRDprint;

namespace tavro::printing::outbound {

using tavro::printing::NovaQuery;

// ----- texts of the note

// VALIDA_SUFRAMA not 0, SUFRAMA not empty and DATA_EMISSAO not after DATA_VALIDADE_SUFRAMA.
bool SuframaValido(const TDataSet& nota);
// A body text cleaned, line feeds dropped, cut after each carriage return (the carriage returns
// removed): the lines it prints as. An empty text gives one empty line.
QStringList LinhasTextoCorpo(const QString& texto);
// The freight cell: "0,00" when imprime_frete_nota of Q_Parametros is 0 and tipo_frete of Q_Frete
// is not 1, else FRETE.
QString TextoFrete(TF_Nota_Faturada& tela, const TDataSet& nota);

// A field of a host query the layout reads as it stands: 0 when the query is closed or empty.
double ValorAberto(const TQuery* q, const char* campo);
// A page-map cell of the band row padded with blanks on the left to the width.
Campo Preenchido(int coluna, const char* campo, const char* mascara, int largura);

// The document masks over fixed positions of the stored digits (no length check): NN.NNN.NNN/NNNN-NN
// and NNN.NNN.NNN-NN.
QString MascaraCnpj(const QString& digitos);
QString MascaraCpf(const QString& digitos);
// The carrier's document of a note with SEQUENCIAL_TRANSPORTADORA and CGC_TRANSPORTADORA: its
// entity's CPF_CNPJ by TIPO_ENTIDADE ("J" the CNPJ mask, else the CPF mask), else the CNPJ mask over
// CGC_TRANSPORTADORA. tag: the carrier query's change tag.
QString DocumentoTransportadora(const TDataSet& nota, const QString& tag);

// ----- the host's queries the layouts prepare

// Q_Item_Nota with the SQL of `origem` (Q_Item_Nota itself: its own SQL), for the note, open.
void AbreItens(TF_Nota_Faturada& tela, TQuery* origem, double sequencialNota);
// The load holds marchant orders or goes to distribution: QUANTIDADE of Q_VerificaMarchant or of
// Q_VerificaDistribuicao above 0, read as the host holds them.
bool CargaMarchantOuDistribuicao(TF_Nota_Faturada& tela);
// Q_Observacao with the SQL chosen by the load's marchant and distribution checks (or always that
// of Q_Observacao_MetodoC), open.
void AbreObservacoes(TF_Nota_Faturada& tela, double sequencialNota, bool sempreMetodoC = false);
// Q_Parametros for the session's company; Q_Frete for the note and the freight type of the last item.
void AbreParametrosFrete(TF_Nota_Faturada& tela, double sequencialNota);

// ----- selection and numbering

// The key of the note the user stands on in Q_Nota_Fiscal (NULL when the list is empty).
QVariant NotaCursor(TF_Nota_Faturada& tela);
// The company of the note the user stands on in Q_Nota_Fiscal, by the hand-overs' statement; 0 when
// the list is empty or the note is gone.
double EmpresaNotaCursor(TF_Nota_Faturada& tela);

// Rebuilds Q_Imprime_Nota from SQLImprimeNota and the keys of TAVRO.CLAUSULA_IN, open on its first row.
void SelecionaNotas(TF_Nota_Faturada& tela);
// Q_Imprime_Nota as a layout's own statement (up to its WHERE part) filtered on `nota` (the note
// table's alias) by the keys of TAVRO.CLAUSULA_IN, by the note's number, open on its first row.
void SelecionaNotasProprias(TF_Nota_Faturada& tela, const QStringList& linhas, const QString& nota);

// ----- the run

// What the layout's body works with for one note.
class NotaContexto {
public:
    TF_Nota_Faturada& tela;
    TRDprint& rd;
    TQuery& nota;         // Q_Imprime_Nota on the note
    bool numerada;        // the pages carry the numbers taken (else the numbers the notes would get)
    int linha = 0;        // the line at which the body prints next (the local routines move it)
    int linhasCorpo = 0;  // the lines counted against the form's body limit

    // The note's titles take the note number (before the title lines), in the run's transaction.
    void AtualizaTitulos();
    // The item-limit refusal: the message once the run let go of the lock, then the silent abort.
    [[noreturn]] void Recusa();

    // The first four titles of the note in four slots of one block line: numero_titulo at the line,
    // data_vencimento `vencimento` lines below, valor (kValor) three lines below, each
    // right-justified to 20.
    void ImprimeFaturas(int linhaBloco, std::span<const int, 4> colunas, int vencimento);
    // The text's lines joined, up to three pieces of `comprimento` characters at `coluna`: each
    // non-empty piece at the current line, after which the line (and, when contaCorpo, the body-line
    // counter) moves on by one.
    void ImprimeDescricaoLonga(const QString& texto, int comprimento = 133, int coluna = 20, bool contaCorpo = true);
    // A text cleaned for the printer at `coluna`: without a carriage return on the current line, no
    // counter moving; otherwise each piece up to a carriage return on a line of its own (the line and,
    // when contaCorpo, the body-line counter moving on), the rest on the current line.
    void ImprimeObservacao(const QString& texto, int coluna = 20, bool contaCorpo = true);

    NotaContexto(TF_Nota_Faturada& t, TRDprint& r, TQuery& n, bool numera) : tela(t), rd(r), nota(n), numerada(numera) {}
};

// What the number, the series and the titles of a recorded note follow: the host's Q_Atualiza_NotaC
// (series and kind of the order's category, every title, the customer account's entries),
// Q_Atualiza_Nota (series "1", the titles but advance ones), or the layout's own block (the series
// of the note's company, the order's print date).
enum class Registro { NotaC, Nota, Proprio };

// ----- the member profile

// Where a note's number comes from.
enum class Numeracao {
    Sequencia,    // the company's note sequence (or the user's number)
    PropriaNota,  // the note's stored NOTA_SAIDA; a note without one is refused
};

// The nine rows every outbound layout states, as the frame runs them.
struct PerfilNota {
    TRDprint* TF_Nota_Faturada::*componente = &TF_Nota_Faturada::RDprint;
    Pagina pagina;  // preview: the preview chosen at the first setup (the user's choice then holds)
    // The print dialog is shown once before the run; the set-up after each open.
    Escolha escolha = Escolha::Setup;
    // Each note's output goes to the port of its invoicing type, looked up before its report opens.
    bool portaFaturamento = false;
    BotaoPreview botaoPreview = BotaoPreview::Imprime;
    QString tagPorta;  // change tag of the port lookup
    Numeracao numeracao = Numeracao::Sequencia;
    int limiteCorpo = 20;  // body lines a note may take (0: no limit, the form carries over)
    Registro registro = Registro::NotaC;
    QString tag;                                             // change tag of the own block ("PRG#6197")
    VarianteSerie serie = VarianteSerie::ControleNumeracao;  // the own block's series
    bool registraSempre = false;                             // the own block runs for every note printed, reprints included
};

// The notes of the selection, one report per note, under the profile: the printer chosen, the note
// numbered and built by corpo (a refusal, the body limit or a strict series rolling it back), its
// number, series and titles committed, the pages output, then the printed mark.
void ImprimeNotas(TF_Nota_Faturada** referencia, const PerfilNota& perfil, const std::function<void(NotaContexto&)>& corpo);

// The standard cycle: the notes of the selection, one report per note on the screen's RDprint with
// the setup dialog (cancelled: the silent abort), numbered and recorded as described above. The
// body prints one note.
void CicloPadrao(TF_Nota_Faturada** referencia, const Pagina& pagina, const std::function<void(NotaContexto&)>& corpo);

// The run of the forms that print every note in one report, a new page between notes, numbered and
// recorded as one report.
// A note whose pages went out, for a layout's own recording.
struct NotaRegistrada {
    double sequencial;
    double pedido;
    double numero;   // the number its pages carry
    bool informado;  // the user gave the run's numbers
    bool numerada;   // its number was taken in this run
};

struct OpcoesRelatorioUnico {
    TRDprint* rd;
    Pagina pagina;  // unset: the page as the host set the component
    Escolha escolha;
    Registro registro;
    std::function<double(double)> ajustaNumero;                         // applied to a number taken from the sequence
    std::function<void(TF_Nota_Faturada&)> seleciona = SelecionaNotas;  // opens Q_Imprime_Nota on the notes
    Numeracao numeracao = Numeracao::Sequencia;
    // The user's number is a counter of the forms: printed, never stored, one more after each note
    // and one more again when "controla_formulario" is above 0.
    bool contador = false;
    // The layout's own recording of each note whose pages went out, in place of the printed mark;
    // it runs for every such note, a reprint too.
    std::function<void(const NotaRegistrada&)> registroProprio;
    // The body reads the note's stored number (its titles by it): a preview stores the number too,
    // in its transaction that is rolled back before the preview shows.
    bool guardaNaPrevia = false;
};
void CicloRelatorioUnico(TF_Nota_Faturada** referencia, const OpcoesRelatorioUnico& opcoes,
                         const std::function<void(NotaContexto&)>& corpo);

// The digits of the forms' number boxes: a user's number must fit them.
constexpr int kDigitosNumero = 6;

}  // namespace tavro::printing::outbound
