#pragma once
// Texts of a note that several forms of every print family print alike.

#include <QList>
#include <QString>
#include <QStringList>

class TDataSet;

namespace tavro::printing {

// The tax number's digits as NN.NNN.NNN/NNNN-NN (a company) or NNN.NNN.NNN-NN.
QString FormataNumeroFiscal(const QString& numero, bool juridica);

// The customer's tax number: 'J' as NN.NNN.NNN/NNNN-NN, others NNN.NNN.NNN-NN, from CGC_CLIENTE;
// "00.000.000/0000-00" for TIPO_PESSOA 'E' when exentoZerado.
QString NumeroFiscalCliente(const TDataSet& nota, bool exentoZerado = true);
// CGC_TRANSPORTADORA: "." and a document without a digit as stored, any other through the CNPJ
// mask.
QString DocumentoTransportadora(const TDataSet& ds);
// The same by TIPO_PESSOA_TRANSP: FormataCNPJ for "J", FormataCPF for "F", as stored for any other kind.
QString DocumentoTransportadoraPorTipo(const TDataSet& ds);
// A rate of an item row: the field through "0%", the null mask's text of 0 when the field is null;
// right-justified to the width.
QString TextoAliquota(const TDataSet& ds, const char* campo, const char* mascaraNula, int largura);
// INSCRICAO_ESTADUAL_CLIENTE, "ISENTO" for TIPO_PESSOA 'E'.
QString InscricaoCliente(const TDataSet& nota);
// INSCRICAO_ESTADUAL_CLIENTE as tavro.formata_rg_inscricao formats it for TIPO_PESSOA and UF_CLIENTE.
QString InscricaoFormatada(const TDataSet& nota);
// First character of the trimmed CODIGO_NATUREZA_OPERACAO, ".", then its characters 2 to 16.
QString CodigoOperacao(const TDataSet& nota);
// Pieces of `tamanho` characters from the start, at most `maximo` (0: all), empty ones skipped.
QStringList Pedacos(const QString& texto, int tamanho, int maximo);
// The text in lines of at most `largura` characters, broken between words at blanks or tabs (a
// longer word is cut).
QStringList QuebraTexto(const QString& texto, int largura);
// The text in lines that end after their last blank or tab within `largura` characters (one in a
// line's first position does not count); a line without one runs on to the next, so a longer word
// stays whole; blanks and tabs between a quote (' or ") and the next quote of its kind do not break.
// A rest of at most `largura` characters is the last line.
QStringList QuebraTextoAspas(const QString& texto, int largura);

// For the forms with six-digit number boxes: a number of more than six digits whose last six are
// all 0 moves on by one.
double SeisDigitos(double numero);
// The number in a six-digit box: its shortest decimal text, the last six characters when longer.
QString SeisUltimos(double numero);
// A number as most forms print it: zeros in front to six digits ("000000").
QString NumeroZeros(double numero);

// "Data Vencimento: " and the due dates of the note's titles: the date alone when the note has one
// title, each date after " / " when it has several (earliest first). tag: the statement's change tag.
QString LinhaVencimentos(double empresa, double sequencialNota, const QString& tag = {});

// "f / p" (both "00").
QString ContadorFolhas(int folha, int folhas);
// "Folha f / p" (ContadorFolhas), with " - Continua..." on a page that goes on.
QString RotuloFolha(int folha, int folhas, bool continua);

// The refusal text of the item limit.
QString MensagemLimite();

// What a run says when its numbering transaction went with the connection or was given up: the
// selected keys of the documents that were not printed; unless the commit's answer was lost
// (emDuvida), none of them was numbered by the run either. impressos: those the run's earlier
// reports printed and marked printed; none: nothing of the run was printed.
QString MensagemNumeracaoPerdida(const QList<double>& documentos, const QList<double>& impressos, bool emDuvida);
// What a run says when the printed mark of a report that went out met a lost connection, the
// documents named as MensagemNumeracaoPerdida names them: impressos, printed and marked printed
// (by the run's earlier reports, or before the loss); semMarca, printed and not marked, the first
// one's mark in doubt when the answer to its commit was lost (emDuvida); naoImpressos, neither
// printed nor numbered by the run.
QString MensagemMarcaPerdida(const QList<double>& impressos, const QList<double>& semMarca, bool emDuvida,
                             const QList<double>& naoImpressos);

// Pradelo's product declaration with the return point of empty packaging, as the printer takes it in
// one text: pieces of 60 characters (the seventh of 40), each ended by CR LF and each after the
// first behind a blank.
QString DeclaracaoProdutos(const QString& devolucaoEmbalagem);

// The producer line of the orvelo forms: "MERCADORIA PRODUZIDA POR " + producer + " SIF " + sif; empty
// without a SIF. The producer is "FRIGORIFICO ORVELAN S/A" for company 2, "IND. COM. ALIM. VELSORA
// LTDA" for company 6, nome9 for company 9 when given, else the company's name.
QString LinhaProdutor(double empresa, const QString& razaoSocial, const QString& sif, const QString& nome9 = QString());

}  // namespace tavro::printing
