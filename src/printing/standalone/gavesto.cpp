// Gavesto's standalone note, on the form of its outbound notes: 66 x 140 at six lines and 17
// characters per inch, no dialog, its own note statement (every selected note, whatever its
// origin), the bills two a line, 14 body lines on a first page and 13 on a following one (carried
// over), the ICMS-group texts among the items.
//
// With controla_formulario 0 a note prints its own number and is marked printed; otherwise a note
// without a number takes the company's next one under the sequence lock, its number and series
// 'U' are stored with the mark.

#include "printing/standalone/corrida_avulsas.h"
#include "printing/common/gavesto.h"
#include "printing/standalone/layouts.h"

#include "frame/rotinas.h"
#include "frame/u_tavro.h"
#include "platform/db/query.h"
#include "platform/format/format_datetime.h"
#include "platform/format/format_float.h"
#include "platform/report/rdprint.h"
#include "printing/common/registro.h"

#include <QDateTime>

namespace {

using namespace tavro::printing;
using namespace tavro::printing::standalone;
namespace forma = tavro::printing::formularios::gavesto;

// Handed to ImpF with the ICMS-group texts in Corpo::imprime; the product names and carry lines go
// through Imp without it.
constexpr int kCpp17 = 64;

// The aliases are the field names that the Campo tables and the Texto and Valor calls ask for, so
// renaming one means changing both sides. The selected keys must already be in CLAUSULA_IN under
// CHAVE 0. A note without a carrier stays in the run through the LEFT JOIN, while one without a
// customer or an order category drops out. Customers with UF 'EX' get null for tax number, state
// registration, phone, CEP and UF. Any TIPO_FRETE but 'C', null included, becomes '2'.
const QStringList kNotas = {
    QStringLiteral("SELECT NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA.NOTA_SAIDA, NOTA_SAIDA.CODIGO_EMPRESA,"),
    QStringLiteral("       NOTA_SAIDA.DATA_SAIDA, NOTA_SAIDA.DATA_EMISSAO, NOTA_SAIDA.TOTAL_PRODUTOS, NOTA_SAIDA.VALOR_TOTAL,"),
    QStringLiteral("       NOTA_SAIDA.OBSERVACOES, NOTA_SAIDA.DESCONTO, NOTA_SAIDA.FRETE, NOTA_SAIDA.DESPESAS_ACESSORIAS,"),
    QStringLiteral("       NOTA_SAIDA.OBSERVACOES_CORPO, NOTA_SAIDA.OBSERVACOES_ADICIONAIS, NOTA_SAIDA.QUANTIDADE_VOLUMES,"),
    QStringLiteral("       NOTA_SAIDA.ESPECIE_VOLUMES, NOTA_SAIDA.MARCA,"),
    QStringLiteral("       CASE WHEN NOTA_SAIDA.TIPO_FRETE = 'C' THEN '1' ELSE '2' END TIPO_FRETE,"),
    QStringLiteral("       NOTA_SAIDA.PESO_BRUTO, NOTA_SAIDA.PESO_LIQUIDO, NOTA_SAIDA.VALOR_IPI,"),
    QStringLiteral(
        "       CLIENTE.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, CONCAT(CLIENTE.ENDERECO, ' ', CLIENTE.NUMERO) ENDERECO_CLIENTE,"),
    QStringLiteral("       CLIENTE.BAIRRO BAIRRO_CLIENTE,"),
    QStringLiteral("       CASE WHEN CLIENTE.UF = 'EX' THEN NULL ELSE CLIENTE.CGC END CGC_CLIENTE,"),
    QStringLiteral(
        "       CASE WHEN CLIENTE.UF = 'EX' THEN NULL ELSE CLIENTE.INSCRICAO_ESTADUAL END INSCRICAO_ESTADUAL_CLIENTE,"),
    QStringLiteral("       CASE WHEN CLIENTE.UF = 'EX' THEN NULL ELSE CLIENTE.FONE END FONE_CLIENTE,"),
    QStringLiteral("       CASE WHEN CLIENTE.UF = 'EX' THEN NULL ELSE CLIENTE.CEP END CEP_CLIENTE,"),
    QStringLiteral("       CLIENTE.CIDADE CIDADE_CLIENTE, CLIENTE.TIPO_PESSOA,"),
    QStringLiteral("       CASE WHEN CLIENTE.UF = 'EX' THEN NULL ELSE CLIENTE.UF END UF_CLIENTE, CLIENTE.SUFRAMA,"),
    // The suite keys carriers by CODIGO_TRANSPORTADORA.
    QStringLiteral("       TRANSPORTADORA.CODIGO_TRANSPORTADORA SEQUENCIAL_TRANSPORTADORA,"),
    QStringLiteral("       (CASE WHEN (TRANSPORTADORA.CODIGO_TRANSPORTADORA IS NULL) THEN NULL"),
    QStringLiteral("             ELSE TRANSPORTADORA.RAZAO_SOCIAL END) RAZAO_SOCIAL_TRANSPORTADORA,"),
    QStringLiteral("       CONCAT(TRANSPORTADORA.ENDERECO, ' ', TRANSPORTADORA.NUMERO) ENDERECO_TRANSPORTADORA,"),
    QStringLiteral("       TRANSPORTADORA.BAIRRO BAIRRO_TRANSPORTADORA, TRANSPORTADORA.CIDADE CIDADE_TRANSPORTADORA,"),
    QStringLiteral("       TRANSPORTADORA.CEP CEP_TRANSPORTADORA, TRANSPORTADORA.UF UF_TRANSPORTADORA,"),
    QStringLiteral("       TRANSPORTADORA.CGC CGC_TRANSPORTADORA, TRANSPORTADORA.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP,"),
    QStringLiteral("       NOTA_SAIDA.PLACA_VEICULO,"),
    QStringLiteral("       TAVRO_VEN.CODIGO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) CODIGO_NATUREZA_OPERACAO,"),
    QStringLiteral("       TAVRO_VEN.DESCRICAO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) DESCRICAO_NATUREZA_OPERACAO,"),
    QStringLiteral("       TAVRO_FIS.ALIQUOTA_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) ALIQUOTA_ICMS,"),
    QStringLiteral("       TAVRO_FIS.BASE_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS,"),
    QStringLiteral("       TAVRO_FIS.VALOR_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) IMPOSTO_ICMS,"),
    QStringLiteral("       TAVRO_FIS.VALOR_IPI(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) VALOR_TOTAL_IPI,"),
    QStringLiteral("       CATEGORIA_PEDIDO.DESCRICAO DESCRICAO_CATEGORIA"),
    QStringLiteral("  FROM TAVRO_MAT.NOTA_SAIDA"),
    QStringLiteral("  JOIN TAVRO_FIN.CLIENTE ON CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE"),
    QStringLiteral("  JOIN TAVRO_VEN.CATEGORIA_PEDIDO"),
    QStringLiteral("    ON NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO = CATEGORIA_PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO"),
    QStringLiteral("  LEFT JOIN TAVRO_VEN.TRANSPORTADORA"),
    QStringLiteral("    ON TRANSPORTADORA.CODIGO_TRANSPORTADORA = NOTA_SAIDA.CODIGO_TRANSPORTADORA"),
    QStringLiteral(
        "  LEFT JOIN TAVRO_FIN.TIPO_CLIENTE ON CLIENTE.SEQUENCIAL_TIPO_CLIENTE = TIPO_CLIENTE.SEQUENCIAL_TIPO_CLIENTE"),
    QStringLiteral(" WHERE NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM TAVRO.CLAUSULA_IN WHERE CHAVE = 0)"),
    // The key gives the order of the run, always the same.
    QStringLiteral(" ORDER BY NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA"),
};

// The products by their code, then the ICMS-group texts of the note (ID_ITEM_SAIDA_PRODUTO 0).
const QStringList kItens = {
    QStringLiteral(" SELECT V.* FROM ("),
    QStringLiteral(" SELECT NULL OBSERVACAO, I.ID_ITEM_NOTA_SERVICO ID_ITEM_SAIDA_PRODUTO, I.CODIGO_SITUACAO_TRIBUTARIA,"),
    QStringLiteral("        I.CODIGO_UNIDADE_MEDIDA, I.QUANTIDADE, I.VALOR_UNITARIO, I.DESCRICAO NOME_PRODUTO,"),
    QStringLiteral("        I.ICMS ALIQUOTA_ICMS, I.IPI ALIQUOTA_IPI, I.IPI_VALOR VALOR_IPI, I.VALOR_TOTAL VALOR_TOTAL_PRODUTO,"),
    QStringLiteral("        C.CODIGO_CLASSIFICACAO, I.CODIGO_PRODUTO"),
    QStringLiteral("   FROM TAVRO_MAT.ITEM_NOTA_SERVICO I"),
    QStringLiteral("   LEFT JOIN TAVRO_VEN.PRODUTO P ON I.CODIGO_PRODUTO = P.CODIGO_PRODUTO"),
    QStringLiteral("   LEFT JOIN TAVRO_FIS.CLASSIFICACAO_FISCAL C ON P.ID_CLASSIFICACAO_FISCAL = C.ID_CLASSIFICACAO_FISCAL"),
    QStringLiteral("  WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota"),
    QStringLiteral(" UNION ALL"),
    QStringLiteral(" SELECT DISTINCT(ITEM_GRUPO_ICMS.OBSERVACAO) OBSERVACAO, 0 ID_ITEM_SAIDA_PRODUTO,"),
    QStringLiteral("        NULL CODIGO_SITUACAO_TRIBUTARIA, NULL CODIGO_UNIDADE_MEDIDA, 0 QUANTIDADE, 0 VALOR_UNITARIO,"),
    QStringLiteral("        NULL NOME_PRODUTO, 0 ALIQUOTA_ICMS, 0 ALIQUOTA_IPI, 0 VALOR_IPI, 0 VALOR_TOTAL_PRODUTO,"),
    QStringLiteral("        NULL CODIGO_CLASSIFICACAO, CAST(NULL AS NUMERIC) CODIGO_PRODUTO"),
    QStringLiteral("   FROM TAVRO_VEN.ITEM_GRUPO_ICMS, TAVRO_VEN.GRUPO_ICMS, TAVRO_MAT.ESTADO, TAVRO_MAT.NOTA_SAIDA,"),
    QStringLiteral("        TAVRO_MAT.ITEM_NOTA_SERVICO, TAVRO_FIN.CLIENTE, TAVRO_VEN.PRODUTO"),
    QStringLiteral("  WHERE ESTADO.UF = CLIENTE.UF"),
    QStringLiteral("    AND GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS            = PRODUTO.SEQUENCIAL_GRUPO_ICMS"),
    QStringLiteral("    AND ITEM_GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS       = GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS"),
    QStringLiteral("    AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA            = :sequencial_nota"),
    QStringLiteral("    AND CLIENTE.CODIGO_CLIENTE                      = NOTA_SAIDA.CODIGO_CLIENTE"),
    QStringLiteral("    AND NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO      = ITEM_GRUPO_ICMS.SEQUENCIAL_CATEGORIA_PEDIDO"),
    QStringLiteral("    AND ITEM_NOTA_SERVICO.SEQUENCIAL_NOTA_SAIDA     = NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA"),
    QStringLiteral("    AND PRODUTO.CODIGO_PRODUTO                      = ITEM_NOTA_SERVICO.CODIGO_PRODUTO"),
    QStringLiteral("    AND ITEM_GRUPO_ICMS.DESTINO                     = ESTADO.CODIGO_REGIAO_UF"),
    QStringLiteral("    AND ITEM_GRUPO_ICMS.CODIGO_SITUACAO_TRIBUTARIA  = ITEM_NOTA_SERVICO.CODIGO_SITUACAO_TRIBUTARIA"),
    QStringLiteral("    AND RTRIM(ITEM_GRUPO_ICMS.OBSERVACAO) IS NOT NULL"),
    QStringLiteral("   ) V"),
    // Products of the same code keep their order; the texts come after the products.
    QStringLiteral(" ORDER BY V.CODIGO_PRODUTO, V.ID_ITEM_SAIDA_PRODUTO, V.OBSERVACAO"),
};

// The titles by due date (the first one when IMPRESSAO_VENCIMENTO_FAT is 'O').
const QStringList kTitulos = {
    QStringLiteral("SELECT V.* FROM ("),
    QStringLiteral(" SELECT COUNT(N.SEQUENCIAL_NOTA_SAIDA) OVER() TOTAL_TITULOS, T.NUMERO_TITULO, T.VALOR VALOR_PARCELA,"),
    QStringLiteral("        CASE WHEN C.IMPRESSAO_VENCIMENTO_FAT = 'O' THEN T.DATA_VENCIMENTO_ORIGINAL"),
    QStringLiteral("             ELSE T.DATA_VENCIMENTO END VENCIMENTO, T.SEQUENCIAL_TITULO_RECEBER"),
    QStringLiteral("   FROM TAVRO_MAT.NOTA_SAIDA N, TAVRO_FIN.TITULO_RECEBER T, TAVRO_FIN.RELACIONAMENTO_TITULO_RECEBER R,"),
    QStringLiteral("        TAVRO.CONFIG_TAVRO C"),
    QStringLiteral("  WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA"),
    QStringLiteral("    AND R.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA"),
    QStringLiteral("    AND T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER"),
    QStringLiteral(" ) V"),
    QStringLiteral("ORDER BY V.VENCIMENTO, V.SEQUENCIAL_TITULO_RECEBER"),
};

const Campo kProduto[] = {
    {.linha = 0, .coluna = 1, .campo = "CODIGO_PRODUTO", .largura = 8, .ajuste = Ajuste::Direita},
    {0, 62, "CODIGO_CLASSIFICACAO", nullptr},
    {0, 67, "CODIGO_SITUACAO_TRIBUTARIA", nullptr},
    {0, 74, "CODIGO_UNIDADE_MEDIDA", nullptr},
    {0, 84, "QUANTIDADE", ",0.00", 6, Ajuste::Direita},
    {0, 95, "VALOR_UNITARIO", "#,##0.00####", 12, Ajuste::Direita},
    {0, 115, "VALOR_TOTAL_PRODUTO", kValor, 14, Ajuste::Direita},
    {0, 132, "ALIQUOTA_ICMS", "0%", 5, Ajuste::Direita},
};
// A name piece of 50 characters from column 10 ends at column 59, which keeps it clear of the
// classification at column 62. Change the column and the width together.
constexpr int kColunaNome = 10;
constexpr int kLarguraNome = 50;
constexpr int kPedacosNome = 4;
// The ICMS-group texts have their own column and width. The first piece, at most 55 characters,
// covers columns 7 to 61 counted in characters.
constexpr int kColunaTexto = 7;
constexpr int kLarguraTexto = 55;
// Body lines of a page before the carry line is due. Once a carried-in line has been printed the
// limit drops by one, since that line takes a place: 14 becomes 13.
constexpr int kLinhasPagina = 14;
constexpr int kPrimeiraLinha = 21;
// A following page starts one line higher than the first so that the carried-in line stands on 20
// and the products begin on 21 again.
constexpr int kLinhaContinua = 20;

// VALOR_IPI here is the note's stored column; the function result, selected as VALOR_TOTAL_IPI, is
// a different field. Right-aligned amounts end at column + width - 1, so both amounts at column
// 114 with width 21 end at column 134.
const Campo kValoresTransportadora[] = {
    {42, 10, "BASE_ICMS", kValor, 15, Ajuste::Direita},
    {42, 35, "IMPOSTO_ICMS", kValor, 15, Ajuste::Direita},
    {42, 114, "TOTAL_PRODUTOS", kValor, 21, Ajuste::Direita},
    {44, 10, "FRETE", kValor, 15, Ajuste::Direita},
    {44, 91, "VALOR_IPI", kValor, 12, Ajuste::Direita},
    {44, 114, "VALOR_TOTAL", kValor, 21, Ajuste::Direita},
    {47, 2, "RAZAO_SOCIAL_TRANSPORTADORA", nullptr},
    {47, 81, "TIPO_FRETE", nullptr},
    {47, 85, "PLACA_VEICULO", nullptr},
    {.linha = 47, .coluna = 107, .campo = "CGC_TRANSPORTADORA", .comoGravado = true},
};
const std::vector<Campo> kTotais = Junta({kValoresTransportadora, forma::kEnderecoVolumes});
// Fixed zeros for places that no field of kValoresTransportadora fills. They are written once for
// each note, together with the totals on its last page.
const TextoFixo kZeros[] = {{42, 72, "0,00"}, {42, 99, "0,00"}, {44, 72, "0,00"}};

// The number without grouping or leading zeros, its last six digits.
QString TextoNumero(double numero)
{
    // The cut keeps the right-hand digits: 1234567 gives 234567, while 42 stays 42 without
    // padding.
    return FormatFloat(QStringLiteral("0"), numero).right(6);
}

// Runs once for the first page and again from transporta() after each page change. The flag
// seguinte changes nothing but the length of the operation's description, 30 characters on a
// following page against 25 on the first. The bills are not part of it, so they stand on the first
// page alone.
void Cabecalho(NotaAvulsa& n, bool seguinte)
{
    TRDprint& rd = n.rd;
    rd.Imp(2, 90, QStringLiteral("X"));
    rd.Imp(3, 124, TextoNumero(n.numero));
    rd.Imp(7, 2, Texto(n.nota, "DESCRICAO_NATUREZA_OPERACAO").left(seguinte ? 30 : 25));
    ImprimeCampos(rd, n.nota, forma::kCabecalho);
    rd.Imp(10, 90, NumeroFiscalCliente(n.nota, false));
    // The time is read from the clock at the moment the page is written, so the pages of a long
    // note can show different times.
    rd.Imp(14, 126, FormatDateTime(QStringLiteral("hh:nn:ss"), QDateTime::currentDateTime()));
}

// Two bills a line from line 17, the odd ones on the left, the even ones on the right.
void ImprimeTitulos(NotaAvulsa& n)
{
    // The parameter name has to match the one inside the statement: kTitulos uses
    // :SEQUENCIAL_NOTA_SAIDA, whereas kItens uses :sequencial_nota.
    auto q = AbreDaNota(n, kTitulos, "SEQUENCIAL_NOTA_SAIDA");
    int k = 0;
    for (q->First(); !q->Eof(); q->Next(), ++k) {
        const int linha = 17 + k / 2;
        const bool direita = k % 2 == 1;
        n.rd.Imp(linha, direita ? 70 : 2, Texto(*q, "NUMERO_TITULO"));
        n.rd.Imp(linha, direita ? 89 : 24, Texto(*q, "VENCIMENTO"));
        n.rd.Imp(linha, direita ? 108 : 44, AlinhaDireita(Mascara(kValor, Valor(*q, "VALOR_PARCELA")), 21));
    }
}

// The items and texts through the carry-over pages (TransportaPagina of this form: the carry line
// below the line due, the carried-in line on the line due).
class Corpo {
public:
    // Walks the open query once just to count, before anything is printed, because transporta()
    // must know whether the note exceeds one page. A product counts as one line here, as its name
    // is not folded yet; produto() adds the further lines when it meets them. A text longer than
    // 55 characters counts as two.
    Corpo(NotaAvulsa& n, TQuery& itens) : m_n(n), m_rd(n.rd), m_itens(itens)
    {
        for (itens.First(); !itens.Eof(); itens.Next())
            m_contadas += 1 + (Texto(itens, "OBSERVACAO").size() > kLarguraTexto ? 1 : 0);
    }

    // Rewinds the query that the constructor ran to its end and prints row by row. A product's
    // values and name come from produto(). A text row has ID 0 and skips that call, so the line
    // advance that follows leaves a blank line above the text. The two counters move side by side:
    // m_linhasPagina decides when the page is full, m_linha where the next line goes.
    void imprime()
    {
        for (m_itens.First(); !m_itens.Eof();) {
            ++m_linhasPagina;
            if (Valor(m_itens, "ID_ITEM_SAIDA_PRODUTO") != 0)
                produto();
            ++m_linha;
            const QString texto = Texto(m_itens, "OBSERVACAO");
            if (!texto.isEmpty()) {
                // A text of 60 characters gives pieces of 55 and 5, and one of 40 gives a single
                // piece because the empty second one is skipped. The second piece takes at most
                // 100 characters, so what lies beyond the 155th is not printed.
                for (const QString& pedaco : {texto.left(kLarguraTexto), texto.mid(kLarguraTexto, 100)}) {
                    if (pedaco.isEmpty())
                        continue;
                    ++m_linhasPagina;
                    // The page change is tested before the piece is written, so a piece that finds
                    // the page full goes to the next page, below the carried-in line if there is
                    // one.
                    transporta();
                    m_rd.ImpF(m_linha, kColunaTexto, pedaco, kCpp17);
                    ++m_linha;
                }
            }
            m_itens.Next();
            transporta();
        }
    }

private:
    void produto()
    {
        // The values stand on the line of the first name piece; m_linha moves on afterwards, when
        // the name folds.
        ImprimeCampos(m_rd, m_itens, kProduto, m_linha);
        // A null rate still gets a printed zero, at the same column and width that the table uses
        // for ALIQUOTA_ICMS.
        if (m_itens.FieldByName(QStringLiteral("ALIQUOTA_ICMS"))->IsNull())
            m_rd.Imp(m_linha, 132, AlinhaDireita(Mascara("##%", 0), 5));
        // Added before the name is folded, so a page change in the middle of the name already
        // carries this product's value. With 100.00 so far and a product of 50.00, the carry line
        // shows 150.00.
        m_total += Valor(m_itens, "VALOR_TOTAL_PRODUTO");
        const QStringList pedacos =
            Pedacos(JuntaLinhas(LimpaTextoImpressao(Texto(m_itens, "NOME_PRODUTO"))), kLarguraNome, kPedacosNome);
        // The first piece shares the line of the values. Each further piece is a new body line,
        // which the constructor could not count, so the line position and both counters grow
        // before the page test. Without the increase of m_contadas, a note of few products with
        // long names could pass for a single page.
        for (int i = 0; i < pedacos.size(); ++i) {
            if (i > 0) {
                ++m_linha;
                ++m_linhasPagina;
                ++m_contadas;
                transporta();
            }
            m_rd.Imp(m_linha, kColunaNome, pedacos[i]);
        }
    }

    // A full page with more lines to come ends with the carry line and always goes on on a new
    // page; the carried-in line waits for a total above 0.
    void transporta()
    {
        if (m_linhasPagina >= kLinhasPagina - (m_seguiu ? 1 : 0) && m_contadas > kLinhasPagina) {
            m_pendente = true;
            ++m_linha;
            m_rd.Imp(m_linha, 28, QStringLiteral("A TRANSPORTAR....    ") + Mascara("##,###,##0.00", m_total));
            // The carry line, the asterisks and the number at the foot complete the old page, so
            // they must come before NovaPagina; the heading belongs to the new page and comes
            // after it.
            ImprimeFixos(m_rd, forma::kAsteriscos);
            m_rd.Imp(63, 124, TextoNumero(m_n.numero));
            m_rd.NovaPagina();
            Cabecalho(m_n, true);
            m_linha = kLinhaContinua;
            m_linhasPagina = 0;
        }
        // Stays pending across calls while the total is 0, so no zero amount is shown as carried
        // in. The line is not added to m_linhasPagina; m_seguiu makes up for it by lowering the
        // page limit from 14 to 13.
        if (m_pendente && m_total > 0) {
            m_rd.Imp(m_linha, 10, QStringLiteral("DE TRANSPORTE .....  ") + Mascara(kValor, m_total));
            m_seguiu = true;
            m_pendente = false;
            ++m_linha;
        }
    }

    NotaAvulsa& m_n;
    TRDprint& m_rd;
    TQuery& m_itens;
    // Lines of the whole note, not of the page: it grows with folded names and is not reset at a
    // page change.
    double m_contadas = 0;
    int m_linhasPagina = 0;
    // The next body line to write, not the last one written.
    int m_linha = kPrimeiraLinha;
    bool m_pendente = false;
    bool m_seguiu = false;
    // Running sum of the product values since the start of the note. It is kept across pages, so
    // each carry line shows the total so far.
    double m_total = 0;
};

// The callback that ExecutaAvulsas receives for printing a note. The order matters: the heading
// and the bills must be on the first page before the body can change pages, and the observations,
// totals and foot number come last so that they fall on whichever page the body ended on.
void Imprime(NotaAvulsa& n)
{
    TRDprint& rd = n.rd;
    auto itens = AbreDaNota(n, kItens, "sequencial_nota");
    Cabecalho(n, false);
    ImprimeTitulos(n);
    Corpo(n, *itens).imprime();

    const QString observacao = JuntaLinhas(Texto(n.nota, "OBSERVACOES_CORPO"));
    for (int i = 0; i < 4 && i * 90 < observacao.size(); ++i)
        rd.Imp(36 + i, 7, observacao.mid(i * 90, 90));
    ImprimeCampos(rd, n.nota, kTotais);
    ImprimeFixos(rd, kZeros);
    rd.Imp(63, 124, TextoNumero(n.numero));
}

}  // namespace

// Does no printing itself: it describes the run in a Layout and leaves selection, numbering and
// page setup to ExecutaAvulsas, which gets Imprime as its callback. The statement in propria
// replaces none of the field names that Imprime needs, so kNotas and the tables above must stay in
// step.
void impressao_nota_avulsa_gavesto(QObject* owner, TRDprint* rdprint)
{
    Layout layout;
    layout.opcoes.pagina = {66, 140, Seis, S17cpp, std::nullopt};
    layout.opcoes.escolha = Escolha::Nenhuma;
    layout.opcoes.consulta.propria = kNotas;
    layout.opcoes.numero = Numeracao::Controlada;
    // These settings belong together: the number is stored in the note with the series given
    // below, while the titles keep the numbers they have.
    layout.opcoes.gravaNumeroNaNota = true;
    layout.opcoes.renumeraTitulos = false;
    layout.opcoes.serieControlada = QStringLiteral("U");
    layout.imprime = Imprime;
    ExecutaAvulsas(owner, rdprint, layout);
}
