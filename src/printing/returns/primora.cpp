// Primora's return note: a form of 66 x 160 at six lines per inch and 20 characters per inch,
// behind the host's print dialog; items carry over to further pages (17 rows on the first, 16
// below the brought-forward line on the others), each page that continues closed with the legal
// notice, asterisks, its label and the stub. Statements tagged "PRG#7595".

#include "printing/common/textos.h"
#include "printing/returns/corrida_devolucoes.h"
#include "printing/common/primora.h"
#include "printing/returns/layouts.h"

#include "frame/u_tavro.h"
#include "platform/db/query.h"
#include "platform/report/rdprint.h"

namespace {

using namespace tavro::printing;
using namespace tavro::printing::returns;
namespace forma = tavro::printing::formularios::primora;

// Etiquetada puts this tag into the item query, and the referred notes' helper receives it too.
// The column list in consulta spells the same tag out by hand, so the two must change together.
const QString kEtiqueta = QStringLiteral("PRG#7595");
constexpr int kLinhasPrimeira = 17;

// The header without the emission date, which stands at column 146 on the first page and 148 on
// a continuation page.
const Campo kCabecalho[] = {
    {.linha = 8, .coluna = 1, .campo = "DESCRICAO_NATUREZA_OPERACAO", .corte = 40, .atributo = 64},
    {8, 56, "CODIGO_NATUREZA_OPERACAO", nullptr},
    {11, 1, "RAZAO_SOCIAL_CLIENTE", nullptr},
    {13, 1, "ENDERECO_CLIENTE", nullptr},
    {13, 80, "BAIRRO_CLIENTE", nullptr},
    {13, 124, "CEP_CLIENTE", nullptr},
    {13, 146, "DATA_ENTRADA", nullptr},
    {15, 1, "CIDADE_CLIENTE", nullptr},
    {15, 66, "FONE_CLIENTE", nullptr},
    {15, 97, "UF_CLIENTE", nullptr},
    {15, 106, "INSCRICAO_ESTADUAL_CLIENTE", nullptr},
};
const Campo kEmissao = {11, 146, "DATA_EMISSAO", nullptr};
const Campo kEmissaoContinuacao = {11, 148, "DATA_EMISSAO", nullptr};

const Campo kProduto[] = {
    {0, 2, "CODIGO_PRODUTO", "#######", 7, Ajuste::Preenche},
    {0, 55, "PESO", "#,###,###.000", 12, Ajuste::Preenche},
    {0, 77, "CODIGO_SITUACAO_TRIBUTARIA", nullptr},
    {.linha = 0, .coluna = 85, .campo = "CODIGO_UNIDADE_MEDIDA", .corte = 3},
    {0, 106, "VALOR_UNITARIO", kValor, 10, Ajuste::Preenche},
    {0, 126, "VALOR_TOTAL_PRODUTO", kValor, 10, Ajuste::Preenche},
    {0, 140, "ALIQUOTA_ICMS", "#0.0"},
};
// For rows in KG this takes the place of kQuantidade; item puts their quantity behind the
// description instead.
const Campo kPesoKg = {0, 91, "PESO", "#,###,###.000", 12, Ajuste::Preenche};
const Campo kQuantidade = {0, 94, "QUANTIDADE", "00#.###", 7, Ajuste::Preenche};
const Campo kDescricaoDesconto = {.linha = 0, .coluna = 14, .campo = "DESCRICAO_PRODUTO", .corte = 40};
const Campo kValorDesconto = {0, 126, "VALOR_DESCONTO", "#,0.00;0", 10, Ajuste::Preenche};

const Campo kFrete = {44, 12, "FRETE", kValor};
// The volumes and weights.
const Campo kVolumes[] = {
    {51, 5, "QUANTIDADE_VOLUMES", nullptr},
    {51, 20, "ESPECIE_VOLUMES", nullptr},
    {51, 116, "PESO_BRUTO", "###.00"},
    {51, 142, "PESO_LIQUIDO", "###.00"},
};
// Printed once, after the last row, so a page that continues carries asterisks and no amounts.
const std::vector<Campo> kTotais = Junta({forma::kImpostos, {&kFrete, 1}, forma::kValoresTransportadora, kVolumes});
constexpr Pos kDocumentoTransportadora = {47, 128};

const TextoFixo kAutorizacao[] = {{39, 12, "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32"}};

const TextoFixo kLiterais[] = {
    {42, 80, "0,00"},
    {42, 110, "0,00"},
    {44, 44, "0,00"},
};

// The return's own observation and the carrier's person type.
void consulta(QStringList& selecao, QStringList& origem)
{
    selecao[1] = QStringLiteral("SELECT /*PRG#7595*/ DEVOLUCAO_CLIENTE.ID_DEVOLUCAO_CLIENTE,");
    selecao[3] = QStringLiteral("       DEVOLUCAO_CLIENTE.OBSERVACAO,");
    selecao[62] += QStringLiteral("\n       ENTIDADE_TRANSPORTADORA.TIPO_ENTIDADE TIPO_PESSOA_TRANSP,");
    // Goes in before the last line of the shared list. The LEFT JOIN keeps returns whose carrier
    // has no matching entity.
    origem.insert(origem.size() - 1, QStringLiteral("  LEFT JOIN TAVRO_VEN.ENTIDADE ENTIDADE_TRANSPORTADORA "
                                                    "ON TRANSPORTADORA.ID_ENTIDADE = ENTIDADE_TRANSPORTADORA.ID_ENTIDADE"));
}

// Prints one return in two passes over the same rows: folhas first counts the sheets, because the
// label of a page that continues already needs the total, then item prints row by row and calls
// quebraPagina when a page is full. The last page's totals, label and stub follow the rows.
class PaginaDevolucao {
public:
    explicit PaginaDevolucao(Devolucao& d) : m_d(d), m_rd(d.rd) {}

    void imprime()
    {
        cabecalho(kEmissao);
        auto itens = AbreConsulta(Etiquetada(ConsultaItens(), kEtiqueta), "ID_DEVOLUCAO_CLIENTE",
                                  Valor(m_d.linha, "ID_DEVOLUCAO_CLIENTE"));
        // Must be set before folhas runs, since avanca reads it.
        m_contadas = itens->RecordCount();
        m_folhas = folhas(*itens);
        // folhas has left the cursor at the end, so the printing pass starts over from the first
        // row.
        for (itens->First(); !itens->Eof(); itens->Next())
            item(*itens);

        const QString observacao = JuntaLinhas(Texto(m_d.linha, "OBSERVACAO"));
        for (int i = 0; i < 3; ++i)
            m_rd.Imp(37 + i, 1, observacao.mid(i * 152, 152));
        ImprimeCelulas(m_rd, m_d.linha, kTotais);
        ImprimeFixos(m_rd, kLiterais);
        ImprimeEm(m_rd, kDocumentoTransportadora, DocumentoTransportadoraPorTipo(m_d.linha));
        ImprimeNotasReferidas(m_rd, Valor(m_d.linha, "ID_DEVOLUCAO_CLIENTE"), 54, 59, 23, kEtiqueta);
        // A return on a single sheet gets no label, nor does one without rows, for which folhas
        // gives 0.
        if (m_folhas > 1)
            m_rd.Imp(59, 2, RotuloFolha(m_folhas, m_folhas, false));
        canhoto();
    }

private:
    void cabecalho(const Campo& emissao)
    {
        ImprimeEm(m_rd, {3, 144}, Mascara("000000", m_d.numero), 8);
        ImprimeCelulas(m_rd, m_d.linha, kCabecalho);
        ImprimeCelulas(m_rd, m_d.linha, {&emissao, 1});
        ImprimeEm(m_rd, {11, 104}, DocumentoCliente(m_d.linha));
        m_rd.Imp(3, 119, QStringLiteral("XX"));
    }

    void canhoto()
    {
        // The cut at 60 includes the nine characters of the caption, leaving 51 for the name; the
        // text ends at column 99, clear of the total at 105.
        m_rd.Imp(63, 40, (QStringLiteral("Cliente: ") + Texto(m_d.linha, "RAZAO_SOCIAL_CLIENTE")).left(60));
        m_rd.Imp(63, 105, QStringLiteral("Valor Total: ") + Mascara(kValor, Valor(m_d.linha, "VALOR_TOTAL")));
        ImprimeEm(m_rd, {63, 144}, Mascara("000000", m_d.numero), 8);
    }

    // The pages the rows take (the exact count of the label), by the same rule the rows follow.
    int folhas(TQuery& itens)
    {
        // A state of its own, so that counting leaves m_estado untouched for the printing pass.
        Estado e;
        int paginas = itens.IsEmpty() ? 0 : 1;
        for (itens.First(); !itens.Eof(); itens.Next())
            paginas += avanca(e, Valor(itens, "VALOR_TOTAL_PRODUTO"));
        return paginas;
    }

    // Carried from row to row by both passes. naPagina leaves out the brought-forward line, which
    // is why the limit drops by one once trouxe is set; trouxe is not reset afterwards, and total
    // runs on across the pages.
    struct Estado {
        int naPagina = 0;         // Z
        bool trouxe = false;      // D
        bool transporta = false;  // A
        double total = 0;         // T
    };
    // One row by the page rule; 1 when a page break comes before it.
    int avanca(Estado& e, double valor)
    {
        int quebra = 0;
        // Repeats the tests of item and quebraPagina without printing; a change to one must be
        // made in the other or the labels show a wrong sheet count. With positive amounts, 33 rows
        // take two sheets (17 + 16) and 34 take three.
        if (e.naPagina >= kLinhasPrimeira - (e.trouxe ? 1 : 0) && m_contadas > kLinhasPrimeira) {
            e.transporta = true;
            e.naPagina = 0;
            quebra = 1;
        }
        if (e.transporta && e.total > 0) {
            e.trouxe = true;
            e.transporta = false;
        }
        ++e.naPagina;
        e.total += valor;
        return quebra;
    }

    void item(TQuery& itens)
    {
        // Tested before the row is printed, so a last page that is exactly full is not followed by
        // an empty one.
        if (m_estado.naPagina >= kLinhasPrimeira - (m_estado.trouxe ? 1 : 0) && m_contadas > kLinhasPrimeira)
            quebraPagina();
        ++m_linha;
        // The total here does not yet include the current row. While it is zero or less, no line
        // is printed and transporta stays set for a later row.
        if (m_estado.transporta && m_estado.total > 0) {
            m_rd.Imp(m_linha, 10, QStringLiteral("DE TRANSPORTE .....  ") + Mascara("###,##0.00", m_estado.total));
            m_estado.trouxe = true;
            m_estado.transporta = false;
            ++m_linha;
        }
        ++m_estado.naPagina;
        // A row without a product code is a discount row: only its description and an amount above
        // zero are printed.
        if (!itens.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->IsNull()) {
            ImprimeCelulas(m_rd, itens, kProduto, m_linha);
            const bool kg = Texto(itens, "CODIGO_UNIDADE_MEDIDA") == QLatin1String("KG");
            // Cut before the quantity is added, so a long description cannot cut the quantity off.
            QString descricao = Texto(itens, "DESCRICAO_PRODUTO").left(40);
            if (kg)
                descricao += QStringLiteral(" - ") + Mascara("00#.###", Valor(itens, "QUANTIDADE"));
            m_rd.Imp(m_linha, 14, descricao);
            if (kg)
                ImprimeCelulas(m_rd, itens, {&kPesoKg, 1}, m_linha);
            else if (Valor(itens, "QUANTIDADE") != 0)
                ImprimeCelulas(m_rd, itens, {&kQuantidade, 1}, m_linha);
        } else {
            ImprimeCelulas(m_rd, itens, {&kDescricaoDesconto, 1}, m_linha);
            if (Valor(itens, "VALOR_DESCONTO") > 0)
                ImprimeCelulas(m_rd, itens, {&kValorDesconto, 1}, m_linha);
        }
        // Added for discount rows as well, as avanca does, so both passes see the same total.
        m_estado.total += Valor(itens, "VALOR_TOTAL_PRODUTO");
    }

    void quebraPagina()
    {
        // Makes the next row open with the brought-forward line. Everything down to the stub
        // belongs to the page being closed and must come before NovaPagina.
        m_estado.transporta = true;
        m_rd.Imp(++m_linha, 28, QStringLiteral("A TRANSPORTAR....    ") + Mascara("##,###,##0.00", m_estado.total));
        ++m_folha;
        ImprimeFixos(m_rd, kAutorizacao);
        ImprimeFixos(m_rd, forma::kAsteriscos);
        m_rd.Imp(59, 2, RotuloFolha(m_folha, m_folhas, true));
        canhoto();
        m_rd.NovaPagina();
        cabecalho(kEmissaoContinuacao);
        // Back to the starting line, as item steps forward before it prints.
        m_linha = 18;
        m_estado.naPagina = 0;
    }

    Devolucao& m_d;
    TRDprint& m_rd;
    Estado m_estado;
    int m_contadas = 0;  // C
    int m_folhas = 0;    // W
    // Counts the sheets already closed, so the last one is labelled with m_folhas instead.
    int m_folha = 0;     // G
    int m_linha = 18;    // X
};

}  // namespace

void impressao_nota_devolucao_primora(TF_Devolucao_Nota_Saida* tela, TRDprint* rd)
{
    Membro membro;
    membro.pagina = {66, 160, Seis, S20cpp};
    membro.escolha = Escolha::PrintDialog1;
    membro.guarda = Guarda::SituacaoNotaEntrada;
    membro.etiqueta = kEtiqueta;
    membro.consulta = consulta;
    // A new object for each return, so total, line and sheet count start afresh.
    membro.imprime = [](Devolucao& d) { PaginaDevolucao(d).imprime(); };
    Executa(tela, rd, membro);
}
