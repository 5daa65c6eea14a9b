#pragma once
// What the certificate and transit-guide layouts share: the screen's texts as the forms print them,
// page-map cells, the item check, and the two engines.
//
// Full page (sanitary certificates and guides that print the whole form): the item check, body rows
// F to F + R - 1 of items, fill lines of "x" and observation slices at the foot of the body, and the
// footer on every page.
//
// Body and data block (the others): item rows with "CONTINUA..." at page breaks, observations of
// kind T (an asterisk rule, then up to three chunks) or kind C ("OBS: " lines padded with "*", then
// "*" filler), and the form's data block at every break and once at the end.

#include "host/screens/certificado_inspecao.h"

#include <QString>
#include <array>
#include <functional>
#include <span>
#include <vector>

class TDataSet;
class TQuery;

namespace tavro::printing::certificates {

using Tela = TF_Rel_Nota_Avulsa_Certificado_Inspecao;

// Attribute sets of the report component: pitch 17 for text, pitch 10 for dates and some rules.
constexpr int kP17 = 64;
constexpr int kP10 = 16;

// ----- texts

QString Texto(const TDataSet& ds, const char* campo);
double Valor(const TDataSet& ds, const char* campo);
// Without leading and trailing blanks and control characters.
QString Apara(const QString& texto);
// ",0.000" and ",0.00" right-justified to the width.
QString Peso(double valor, int largura = 15);
QString Quantidade(double valor, int largura = 10);
// The configuration's billing method is "METODO_C".
bool MetodoC();
// IMPRIME_DADOS_CERTIFICADO of the company is 1 (Null counts as 0).
bool ImprimeDados(const Tela& tela);
// A fixed text of a firm: a column of the configuration row (empty when unset).
QString TextoFirma(const char* coluna);
// The seal time as the long time format prints it; zero when nobody set it.
QString HoraLacre(const Tela& tela);
bool HoraLacreZero(const Tela& tela);

// ----- page-map cells

// What a cell prints from: the screen, the report query's current row and the layout's run.
struct Contexto {
    Tela& tela;
    TRDprint& rd;
    TQuery& rel;
    double peso = 0;  // the layout's page totals
    double quantidade = 0;
    QString consignatario;  // the first row's CONSIGNATARIO
    QString destino;        // the first row's DESTINO
    QString embarcador;     // the first row's EMBARCADOR (or the sender rule's shipper)
    QString remetente;      // the sender rule's sender
    bool comestivel = false;
    int linha = 0;     // added to every row of a cell
    int coluna = 0;    // added to every column of a cell
    QString notas;     // when not empty, printed instead of NOTAS
    int corrente = 0;  // the body's current row

    explicit Contexto(Tela& t);
};

using TextoCelula = QString (*)(const Contexto&);
using CondicaoCelula = bool (*)(const Contexto&);

struct Celula {
    int linha;
    int coluna;
    TextoCelula texto;
    int atributo = kP17;
    CondicaoCelula condicao = nullptr;  // printed only when it holds
};

// Prints the cells in order; a null text prints nothing.
void ImprimeCelulas(const Contexto& c, std::span<const Celula> celulas);

// The twenty footer fields of the full-page forms (notes, series, weight, quantity, temperature,
// shipment point, sender, firm word, consignee, S.I.F. line, shipper, transport, destination, seal
// time, seal number, copies, place, day, month, year): their texts and their positions.
struct Pos {
    int linha;
    int coluna;
};
using Campos20 = std::array<TextoCelula, 20>;
using Posicoes20 = std::array<Pos, 20>;
// Positions of row 0 print nothing; the last four (place and date) take atributoData.
std::vector<Celula> Rodape(const Campos20& textos, const Posicoes20& posicoes, int atributoData = kP17);

// Texts the cells print, by what they show.
namespace campos {
QString notas(const Contexto&);
QString serie(const Contexto&);
QString serieTres(const Contexto&);   // "3" for the series "1"
QString pesoPagina(const Contexto&);  // the layout's page totals
QString quantidadePagina(const Contexto&);
QString quantidadePagina9(const Contexto&);    // ",0.00" to 9
QString quantidadePagina000(const Contexto&);  // ",0.000" to 9
QString pesoTela(const Contexto&);             // the totals stored on the screen
QString quantidadeTela(const Contexto&);
QString quantidadeTela000(const Contexto&);     // ",0.000" to 9
QString temperatura(const Contexto&);           // edGrau1, " ", edGrau2
QString temperaturaSeNaoZero(const Contexto&);  // only when edGrau1 is not "0"
QString pontoEmbarque(const Contexto&);
QString pontoEmbarque30(const Contexto&);  // right-justified to 30
QString remetente(const Contexto&);        // REMETENTE of the current row
QString embarcador(const Contexto&);       // EMBARCADOR of the current row
QString remetenteRegra(const Contexto&);   // the sender rule's texts
QString embarcadorRegra(const Contexto&);
QString consignatarioPrimeiro(const Contexto&);  // the first row's, no DIVERSOS rule
QString embarcadorPrimeiro(const Contexto&);
QString consignatarioDiversos(const Contexto&);  // "DIVERSOS" when Diversos, else the first row's
QString destino(const Contexto&);                // DESTINO of the current row
QString destinoDiversos(const Contexto&);        // "DIVERSOS" when Diversos, else DESTINO
QString diversos(const Contexto&);               // "DIVERSOS"
QString marca(const Contexto&);
QString sif(const Contexto&);
QString cidade(const Contexto&);
QString cidadeVirgula24(const Contexto&);       // CIDADE right-justified to 24, then ","
QString sifLinha(const Contexto&);              // "SIF - " and EdtSif, or "SIF - " and SIF
QString sifLinhaColuna(const Contexto&);        // "SIF - " and SIF
QString transporteOuPlaca(const Contexto&);     // edMeioTransporte, or "ROD: " and edPlaca
QString transporte(const Contexto&);            // edMeioTransporte
QString transporteDados(const Contexto&);       // "Rodoviário - " and edMeioTransporte under data 1
QString transporteRodoviario(const Contexto&);  // the "RODOVIARIO" rule
QString placa(const Contexto&);
QString horaLacre(const Contexto&);  // also when zero
QString horaLacreSeNaoZero(const Contexto&);
QString horaLacreOuX(const Contexto&);  // "XXXXXX" when zero
QString numeroLacre(const Contexto&);
QString vias(const Contexto&);       // "00"
QString viasTexto(const Contexto&);  // edVias as typed
QString origem(const Contexto&);     // ESTABELECIMENTO_ORIGEM, "- S.I.F ", EdtSif
QString inspecao(const Contexto&);   // origem, or MARCA " - S.I.F " SIF under data 1
QString dia(const Contexto&);
QString mes(const Contexto&);   // today's month name
QString ano(const Contexto&);   // "YYYY"
QString ano2(const Contexto&);  // "YY"
bool comestivel(const Contexto&);
bool naoComestivel(const Contexto&);
bool dados1(const Contexto&);
bool dadosOutro(const Contexto&);
bool seDiversos(const Contexto&);
bool seNaoDiversos(const Contexto&);
}  // namespace campos

// ----- the item check

// COMESTIVEL of the note's products, an edible one first ("SELECT" plus the tag, when any, begins
// the statement). A note without products is refused: "Não há produtos para imprimir!" (an error, or
// the receiver of refusals), then the silent abort.
int ValorComestivel(Tela& tela, const char* marcador = nullptr);
// ValorComestivel is 1.
bool VerificaComestivel(Tela& tela, const char* marcador = nullptr);

// ----- full page engine

struct FormaCompleta {
    int F;  // first body row
    int R;  // body rows
    int descricao, peso, quantidade, natureza;
    int observacao;                         // slices and fill lines
    int codigoSif = 0;                      // CODIGO_PRODUTO_SIF in front of the description (0: none)
    int preenche = 0;                       // column of the fill lines (0: the slices' column)
    std::vector<Celula> rodape;             // the footer closing a page after the items
    std::vector<Celula> rodapeQuebra = {};  // the footer at a break among the items (empty: rodape)
    int preencheVazio = 0;                  // without observations the fill lines stop at this body line (0: R)
};

struct MembroCompleto {
    const char* marcador;  // the item check's tag
    const FormaCompleta* comestivel;
    const FormaCompleta* outro;
    int fatia = 120;         // characters per observation line
    bool cortaLongo = true;  // a text over 8 lines is cut to 8; else it starts at the body's top
};

void ImprimeCompleto(Tela** referencia, const MembroCompleto& membro);

// ----- body and data block engine

// T: a rule, then up to three chunks; C: "OBS: " lines padded with "*", then "*" filler; Rodape:
// a block of "*" and "Obs:" with the text in the last body rows of a page, padded with "X".
enum class Observacao { T, C, Rodape };

// Where "CONTINUA..." goes at a page break: a column (after the column base) and a row.
struct Continua {
    int coluna = 0;     // 0: nothing
    int linhaFixa = 0;  // 0: the last item row
    int desloca = 0;    // added to the last item row
};

struct Corpo {
    int B = 0;                                                  // first body row
    int C = 0;                                                  // body lines per page
    int K = 0;                                                  // column base
    int descricao = 0, peso = 0, quantidade = 0, natureza = 0;  // after K
    int larguraPeso = 15;
    int larguraQuantidade = 10;
    int corteDescricao = 0;      // keep the first N characters (0: all)
    int atributoNumeros = kP17;  // 0: plain
    bool guardaNaTela = true;    // first row and page totals stored on the screen after each item
    Continua antesItem = {}, aposItens = {}, antesObservacao = {}, outraObservacao = {};
    Observacao observacao = Observacao::T;
    // kind T: the rule and the chunks
    int regra = 0, colunaRegra = 0, atributoRegra = kP10;
    int pedaco = 126, colunaPedaco = 0, atributoPedaco = kP17;
    // kind C: the width and column of the lines; a break after the items when the memo has lines
    int largura = 150, colunaLinha = 0;
    bool quebraAposItens = false;
    int atributoContinua = kP17;
    bool quebraPorNota = false;                           // a new page when NOTAS changes
    std::function<void(Tela&)> preparo = {};              // before anything is read
    std::function<void(Contexto&)> inicio = {};           // after the first row is read
    std::function<void(Contexto&)> bloco = {};            // the form's data block
    std::function<void(Contexto&)> blocoObservacao = {};  // at a break among the observations (empty: bloco)
};

void ImprimeCorpo(Tela** referencia, const Corpo& corpo);

// The forms with a data block of their own: the block's fields (notes to year), the certificates
// with their page totals (quantity ",0.000" to 9), the guides with the totals stored on the screen.
Campos20 CamposBlocoCertificado(TextoCelula marca = campos::marca);
Campos20 CamposBlocoGuia(TextoCelula marca = campos::marca);
// Their kind C body: a guide breaks after the items when the memo has lines ("CONTINUA..." at
// column `continua`) and prints nothing at a break before an observation line; a certificate does
// not break after the items and prints "CONTINUA..." at column 125 of row `continua` there. The
// block's columns are after K.
struct Colunas {
    int descricao, peso, quantidade, natureza;
};
Corpo CorpoProprio(bool guia, int B, int C, int K, Colunas colunas, int largura, int coluna, int continua,
                   std::vector<Celula> bloco);

// The lunavex sender rule: REMETENTE "VELMORA" sends as company 3 with the shipper
// "FRIGORIFICO LUNAVEX LTDA"; any other sender as the first row's REMETENTE and EMBARCADOR.
void RegraRemetenteLunavex(Contexto& c);

// The firms' data blocks of the body-only forms, at the screen's ColunaBase: cambrio's certificate and
// selvino's guide by the billing method, cordane's certificate and guide, tamberi's guide.
void ImprimeRodapeCertificadoCambrio(Tela& tela);
void ImprimeRodapeGuiaSelvino(Tela& tela);
void ImprimeRodapeCertificadoCordane(Tela& tela);
void ImprimeRodapeGuiaCordane(Tela& tela);
void ImprimeRodapeGuiaTamberi(Tela& tela);

}  // namespace tavro::printing::certificates
