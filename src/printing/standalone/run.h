#pragma once
// The standalone (manual) note run, written once: the notes the host's standalone-note screen
// selected (TAVRO.CLAUSULA_IN, CHAVE 0, ORIGEM 'M'), in one report, one after the other on the
// firm's form. A layout states its choices (Opcoes) and prints one note; the run does the rest.
//
// Numbering and recording follow printing/common/registro.h: in one transaction each note to be
// recorded gets its number (its own, or the company's next one under the sequence lock), the note
// stores it (where the layout writes it), its titles take it and the company's last number becomes
// GREATEST(last, number); then its pages are built, so they show the titles as stored; the commit
// ends the lock; the pages go out; then the notes are marked printed ('I').
// - A note printed before ('I') prints its stored number and records nothing.
// - A note that holds a number keeps it; a number of another note of the company is refused.
// - An own-number note without a number, or a company without a sequence row, is refused.
// - A preview shows the numbers the notes would get, and their titles renumbered after them, and
//   keeps nothing (its transaction is rolled back); its print button prints
//   and records as a direct print does.
// - A note refused by the item limit (counted before anything of it is placed) ends the run: the
//   notes before it are printed and recorded, then the message and the silent abort.

#include "printing/common/blocos.h"
#include "printing/common/campos.h"
#include "printing/common/textos.h"

#include <QObject>
#include <span>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TDataSet;
class TQuery;
class TRDprint;

namespace tavro::printing::standalone {

// ----- the choices of a layout

// Page properties; an unset one keeps the value the host gave the component.
struct Pagina {
    std::optional<int> linhas;
    std::optional<int> colunas;
    std::optional<int> lpp;
    std::optional<int> fonte;
    std::optional<bool> spooler;
    bool preview = false;  // the report always opens in the preview
};

enum class Escolha {
    Setup,         // the component's set-up after opening (cancelled: silent abort, nothing written)
    PrintDialog1,  // the owner's print dialog first (not confirmed: nothing happens)
    PrintDialog1Setup,  // the print dialog first, then the set-up after opening
    Nenhuma,
};

// The address block of the note query.
enum class Endereco {
    Entidade,   // the customer's entity, or the note's rural property (its address and number)
    Cliente,    // the customer's own columns, or the rural property chosen on the screen
    Descricao,  // as Entidade, the note's property by its name and district
};
// The rural property chosen on the screen, its columns bound into the note query.
struct PropriedadeEscolhida {
    QString endereco, bairro, inscricao, cidade, cep, uf, cnpj;
};

// The note query's columns differing between members.
struct ConsultaNota {
    QString marca;                 // a tag after the first keyword of every statement ("/*PRG#7919*/")
    bool horaSaida = true;         // HORA_SAIDA
    bool empresa = true;           // RAZAO_SOCIAL_EMPRESA, SIF
    bool substituicao = true;      // BASE_ICMS_SUBSTITUICAO and the substitution tax
    QString aliasSubstituicao = QStringLiteral("IMPOSTO_ICMS_SUBSTITUICAO");
    bool codigoNoNome = true;      // NOME_CLIENTE as "code - name", else the name alone
    bool orgaoPublico = false;     // the category's VENDA_ORGAO_PUBLICO
    Endereco endereco = Endereco::Entidade;
    std::optional<PropriedadeEscolhida> propriedade{};  // with Endereco::Cliente
    bool regimeRicms = false;      // the customer's REGIME_RICMS_DECRETO_49113
    bool pagamento = false;        // DESCRICAO_PAGAMENTO and DESCRICAO_ESPECIE_COBRANCA of the note
    QStringList propria{};         // the layout's own statement in place of the one above
};

enum class Numeracao {
    Proprio,     // the note's own number
    Sequencia,   // controla_formulario 0: the company's next number under the lock, else the own
    Controlada,  // controla_formulario not 0: the company's next number under the lock, else the own
    Sempre,      // every note without a number: the company's next number under the lock
};

// A hand-over: a selection whose highest company (the highest CODIGO_EMPRESA of the notes under
// CLAUSULA_IN CHAVE 0; an empty selection reads 0) is `empresa` goes whole to `layout`, before the
// report is touched; the run then ends with the silent abort. Compared in order.
struct Repasse {
    double empresa;
    void (*layout)(QObject* owner, TRDprint* rd);
};
// The plant layouts of orvelo's companies 4 (taquemo) and 5 (brenoca).
std::span<const Repasse> PlantasOrvelo();

struct Opcoes {
    std::span<const Repasse> repasses;
    Pagina pagina;
    Escolha escolha = Escolha::Setup;
    ConsultaNota consulta;
    Numeracao numero = Numeracao::Proprio;
    std::function<double(double)> ajustaNumero;  // applied to a number taken from the sequence
    bool gravaNumeroNaNota = false;              // the recording also writes NOTA_SAIDA
    bool gravaUf = false;                        // a number from the sequence also writes UF_CLIENTE into UF
    bool renumeraTitulos = true;                 // the recording renumbers the note's titles
    bool gravaUltimoNumero = true;               // the recording stores the company's last number
    QString serieControlada;  // with controla_formulario not 0 the recording also writes this SERIE
    bool previewSemImpressao = false;  // a preview's print button is disabled: a preview records nothing
};

// ----- one note as the layout prints it

struct NotaAvulsa {
    QObject* owner;
    TRDprint& rd;
    const TQuery& nota;  // the note query on the note
    double numero;       // the note number printed
    QString marca;       // the statements' tag
};

// The layout's two steps for a note: confere raises a refusal (Recusa) before anything of the note
// is placed; imprime prints it on the report, on a page of its own.
struct Layout {
    Opcoes opcoes;
    std::function<void(NotaAvulsa&)> confere;
    std::function<void(NotaAvulsa&)> imprime;
};

// The run: owner is the host's standalone-note screen, rd its report component.
void ExecutaAvulsas(QObject* owner, TRDprint* rd, const Layout& layout);

// ----- the statements of the notes' parts

// "SELECT " and the statements' tag, when there is one.
QString Seleciona(const QString& marca);

struct Titulo {
    QString numero;
    QString vencimento;
    double valor;
};
// The note's receivable titles by due date (the first due date when IMPRESSAO_VENCIMENTO_FAT is 'O').
std::vector<Titulo> Titulos(const NotaAvulsa& n);

enum class FormaItens {
    Limite,     // the item table with the product's weight unit and fiscal classification
    LimiteNS,   // as Limite, the unit as the item stores it
    LimiteTipo, // as LimiteNS, with the item's TIPO
    Transporte, // the item table alone
    Produtos,   // the items of TIPO 'P', with their fiscal classification
    Servicos,   // the items of TIPO 'S'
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

// ----- body policies

// Item limit N: the body lines (items, continuations, observations and the CIF freight line) are
// gathered, counted before anything is placed and refused above N; a blank line is left below
// them when fewer than N - 1 came before the CIF line.
struct Limite {
    int maximo;         // N
    int linhaAnterior;  // the line before the first body line
    int colunaCif;      // the CIF freight line's column (0: the form has no CIF line)
};
class CorpoLimitado {
public:
    CorpoLimitado(const Limite& limite, const TQuery& nota) : m_limite(limite), m_nota(nota) {}
    // One body line.
    void linha(LinhaCorpo celulas)
    {
        m_linhas.push_back(std::move(celulas));
        ++m_contadas;
    }
    // A blank line that is not a body line (the one below the items of some forms).
    void branca() { m_linhas.emplace_back(); }
    // Pieces of text at the column (the first at primeiraColuna when given), one body line each.
    void texto(int coluna, const QStringList& pedacos, int primeiraColuna = 0);
    int contagem() const;  // with the CIF line
    // Refuses a body longer than the limit.
    void confere() const;
    // Places the body; returns the last line used.
    int imprime(TRDprint& rd) const;

private:
    bool cif() const;
    Limite m_limite;
    const TQuery& m_nota;
    std::vector<LinhaCorpo> m_linhas;
    int m_contadas = 0;
};

// Carry-over pages (AvancaLinhaCorpo): a body longer than a first page's lines goes on over as many
// pages as it needs; a page but the last ends with a carry line of the running total, each
// following page repeats the header and starts with a follow-up line. A carry always changes page.
struct Transporte {
    int linhasPagina;     // body lines of a note's first page (a following page has one less)
    int primeiraLinha;    // the first body line
    int linhaContinua;    // the line counter after a page change
    int colunaTransporta = 28;
    int colunaSegue = 10;
    int brancasAntesTransporta = 0;  // blank lines between the last body line and the carry line
    const char* textoSegue = "DE TRANSPORTE .....  ";
};
class CorpoTransportado {
public:
    // preenche: the fields of a page that goes on (asterisks, number at the foot); cabecalho: the
    // note's header on the new page.
    CorpoTransportado(TRDprint& rd, const Transporte& t, int itens, std::function<void()> preenche,
                      std::function<void()> cabecalho);
    int linha() const { return m_linha; }
    void item() { ++m_linhasPagina; }
    void soma(double valor) { m_total += valor; }
    // A further line of the same item.
    void continuacao();
    // AvancaLinhaCorpo.
    void avanca();
    // A body line counted on the page (and in the note when naNota) without taking a line.
    void conta(bool naNota = true)
    {
        ++m_linhasPagina;
        if (naNota)
            ++m_linhasCorpo;
    }
    // Moves the current line without a break.
    void desloca(int linhas) { m_linha += linhas; }

private:
    TRDprint& m_rd;
    Transporte m_t;
    std::function<void()> m_preenche;
    std::function<void()> m_cabecalho;
    int m_linha;
    int m_linhasPagina = 0;
    int m_linhasCorpo;
    double m_total = 0;
    bool m_transportou = false;
    int m_seguiu = 0;
};

// The items of the note through the carry-over pages: the item's cells at its line, its value
// added to the running total, then its description in pieces of `largura` (at most `pedacos`),
// the first on the item's line, each further one on a line of its own.
struct ItensTransportados {
    std::span<const Campo> item;
    int colunaDescricao;
    int largura;
    int pedacos;
    int atributo = 0;
    const Campo* codigo = nullptr;  // printed only when its field is not null
};
void ImprimeItensTransportados(TRDprint& rd, TQuery& itens, CorpoTransportado& corpo, const ItensTransportados& forma);

// Products and services in two areas of the page, both carried over: a page holds `produtosPagina`
// product lines and each pass of the services at most `servicosPasso` service lines; a last product
// waits while more than `servicosRetem` services are left (a turn that places no product prints the
// services as on a full page, so every line is placed once and the body ends). A discount row (TIPO
// 'D') is handed to the area's cells alone: a product one adds to the total and takes its line, a
// service one stands on the line below and the next line follows it.
struct DuasAreas {
    int linhaProdutos;          // the first product row of a note
    int linhaProdutosSeguinte;  // the first product row of a following page
    int linhaServicos;          // the first service row of every page
    int produtosPagina = 10;
    int servicosPasso = 5;
    int servicosRetem = 12;
    int larguraProduto = 45;  // description pieces of a product line
    int larguraProdutoSeguinte = 45;  // its further slices
    int pedacosProduto = 4;
    int estimativaProduto = 4;  // the most lines a product description counts for
    int colunaProduto = 16;
    int larguraServico = 80;  // description pieces of a service line, two a pass
    int colunaServico = 20;
    int atributoProduto = 0;  // of the description slices
    int atributoServico = 0;
    int colunaTransporta = 28;
    int colunaSegueProduto = 8;
    int colunaSegueServico = 2;
    int colunaRetido = 8;  // the withheld income-tax line
    int atributoRetido = 32;
    bool retidoComAliquota = true;  // the line names the rate ("10% : ")
    bool retido = true;             // a service with IRRF prints the withheld income-tax line
    bool semAcentos = false;        // every description slice without accents
};
class CorpoDuasAreas {
public:
    // produto, servico: the cells of a line at the row given; quebra: the fills and the number of a
    // page that goes on (told whether service lines stand on it), the new page and its header.
    CorpoDuasAreas(TRDprint& rd, const DuasAreas& d, TQuery& produtos, TQuery& servicos,
                   std::function<void(int linha)> produto, std::function<void(int linha)> servico,
                   std::function<void(bool servicosNaPagina)> quebra);
    // Places every product and service; returns the product row after the last product.
    int imprime();
    // The service row after the last service line.
    int linhaServico() const { return m_linhaServico; }

private:
    void imprimeProduto();
    void servicos(bool cheio);
    void troca();

    TRDprint& m_rd;
    DuasAreas m_d;
    TQuery& m_produtos;
    TQuery& m_servicos;
    std::function<void(int)> m_produto;
    std::function<void(int)> m_servico;
    std::function<void(bool)> m_quebra;
    int m_linhaProduto;
    int m_linhaServico;
    int m_linhasProduto = 0;
    int m_estimativa = 0;
    int m_servicosRestantes = 0;
    double m_totalProdutos = 0;
    double m_totalServicos = 0;
    double m_retido = 0;
    QString m_pendente;
    bool m_quebrar = false;
};

}  // namespace tavro::printing::standalone
