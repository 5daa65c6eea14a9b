// Lisardo's return notes, the old form and the new one (68 lines at eight lines per inch and 17
// characters per inch, no printer choice): the address of the entry note's rural property, the
// number from the note sequence with the six-digit box's skip, item lines carried over to further
// pages (19 on a return's first page, 18 below the brought-forward line) with asterisks over the
// boxes a continued page leaves, the firm's fiscal-post text and the number on every page. The new
// form's item row carries the IPI rate and value.

#include "printing/returns/corrida_devolucoes.h"
#include "printing/common/lisardo.h"
#include "printing/returns/layouts.h"
#include "printing/returns/transporte.h"

#include "frame/rotinas.h"
#include "frame/u_tavro.h"
#include "platform/core/settings.h"
#include "platform/db/query.h"
#include "platform/report/rdprint.h"
#include "printing/common/textos.h"

#include <cmath>

namespace {

using namespace tavro::printing;
using namespace tavro::printing::returns;
namespace forma = tavro::printing::formularios::lisardo;

// The narrowest page that takes every cell: the item rows end at column 137.
constexpr int kColunas = 137;
constexpr int kLinhasPagina = 20;  // of the page count
constexpr int kLinhasPrimeira = 19;

// ----- the page map

const Campo kEntrada = {.linha = 13, .coluna = 126, .campo = "DATA_ENTRADA", .corte = 10};
const std::vector<Campo> kCabecalho = Junta({forma::kOperacaoCliente, {&kEntrada, 1}, forma::kCidade});

const Campo kFinal[] = {
    {41, 24, "BASE_ICMS", kValor, 15, Ajuste::Direita},
    {41, 41, "IMPOSTO_ICMS", kValor, 15, Ajuste::Direita},
    {41, 105, "TOTAL_PRODUTOS", kValor, 21, Ajuste::Direita},
    {43, 24, "FRETE", kValor, 15, Ajuste::Direita},
    {43, 105, "VALOR_TOTAL", kValor, 21, Ajuste::Direita},
    {46, 24, "RAZAO_SOCIAL_TRANSPORTADORA", nullptr},
    {46, 91, "TIPO_FRETE", nullptr},
    {46, 109, "UF_TRANSPORTADORA", nullptr},
    {46, 114, "CGC_TRANSPORTADORA", nullptr},
    {48, 24, "ENDERECO_TRANSPORTADORA", nullptr},
    {48, 81, "CIDADE_TRANSPORTADORA", nullptr},
    {50, 30, "QUANTIDADE_VOLUMES", nullptr},
    {50, 46, "ESPECIE_VOLUMES", nullptr},
    {50, 102, "PESO_BRUTO", "#,##0.000", 9, Ajuste::Direita},
    {50, 119, "PESO_LIQUIDO", "#,##0.000", 9, Ajuste::Direita},
};
const TextoFixo kZeros[] = {{41, 72, "0,00"}, {41, 94, "0,00"}, {43, 52, "0,00"}, {43, 94, "0,00"}};

// Over the boxes of the values, carrier and volumes on a page that goes on.
const TextoFixo kContinua[] = {
    {41, 24, "******"}, {41, 52, "******"},    {41, 72, "******"},           {41, 94, "******"},   {41, 114, "******"},
    {43, 24, "******"}, {43, 52, "******"},    {43, 94, "******"},           {43, 114, "******"},  {46, 24, "****************"},
    {46, 109, "***"},   {46, 114, "********"}, {48, 24, "****************"}, {48, 81, "*******"},  {48, 114, "*********"},
    {50, 30, "***"},    {50, 46, "*****"},     {50, 64, "DIVERSAS"},         {50, 102, "*******"}, {50, 119, "*******"},
};

constexpr Pos kPostoFiscal = {53, 78};
constexpr Pos kNumeroRodape = {64, 124};

// A rate of the item row: "0%" of the value, the mask's text on 0 when null, aligned to the width.
struct Taxa {
    int coluna;
    const char* campo;
    int largura;
    const char* mascaraNula;
};

// The two forms' item rows.
struct Forma {
    std::span<const Campo> item;
    std::span<const Taxa> taxas;
    std::span<const Campo> depois;  // printed after the rates
    bool novo;
};

const Campo kItemAntigo[] = {
    {0, 24, "CODIGO_PRODUTO", "######", 7, Ajuste::Direita},
    {.linha = 0, .coluna = 33, .campo = "DESCRICAO_PRODUTO", .corte = 25},
    {0, 89, "CODIGO_SITUACAO_TRIBUTARIA", nullptr},
    {0, 95, "QUANTIDADE", "##0.000#", 10, Ajuste::Direita},
    {0, 107, "VALOR_UNITARIO", kValor, 10, Ajuste::Direita},
    {0, 122, "VALOR_TOTAL_PRODUTO", kValor, 11, Ajuste::Direita},
};
const Taxa kTaxasAntigo[] = {{133, "ALIQUOTA_ICMS", 5, "###%"}};

// The new form: the same cells further left, the IPI rate and value (which share column 129).
const Campo kItemNovo[] = {
    {0, 24, "CODIGO_PRODUTO", "######", 7, Ajuste::Direita},
    {.linha = 0, .coluna = 33, .campo = "DESCRICAO_PRODUTO", .corte = 25},
    {0, 80, "CODIGO_SITUACAO_TRIBUTARIA", nullptr},
    {0, 88, "QUANTIDADE", "##0.000#", 10, Ajuste::Direita},
    {0, 96, "VALOR_UNITARIO", kValor, 10, Ajuste::Direita},
    {0, 111, "VALOR_TOTAL_PRODUTO", kValor, 11, Ajuste::Direita},
};
const Taxa kTaxasNovo[] = {{123, "ALIQUOTA_ICMS", 3, "##%"}, {127, "ALIQUOTA_IPI", 3, "##%"}};
const Campo kValorIpi[] = {{0, 129, "VALOR_IPI", "###,##0.00", 9, Ajuste::Direita}};

const Forma kAntigo = {kItemAntigo, kTaxasAntigo, {}, false};
const Forma kNovo = {kItemNovo, kTaxasNovo, kValorIpi, true};

// ----- statements

// The return query: the entry note's rural property stands in for the client's address,
// document and phone, each falling back to the client's own.
void consulta(QStringList& selecao, QStringList& origem)
{
    ClienteSemEntidade(selecao, origem);
    selecao[3] = QStringLiteral("       DEVOLUCAO_CLIENTE.OBSERVACAO,");
    selecao[4] += QStringLiteral("\n       NOTA_ENTRADA.USO_INTERNO,");
    selecao[17] = QStringLiteral("       0 QUANTIDADE_VOLUMES,");
    for (int l = 18; l <= 21; ++l)
        selecao[l].clear();
    selecao[33] = QStringLiteral(
        "       COALESCE(PROPRIEDADE_RURAL.ENDERECO, CONCAT(CLIENTE.ENDERECO, ' ', CLIENTE.NUMERO)) ENDERECO_CLIENTE,");
    selecao[34] = QStringLiteral("       COALESCE(PROPRIEDADE_RURAL.BAIRRO, CLIENTE.BAIRRO) BAIRRO_CLIENTE,");
    selecao[35] = QStringLiteral(
        "       DECODE(CLIENTE.UF,'EX','',COALESCE(PROPRIEDADE_RURAL.INSCRICAO_ESTADUAL,CLIENTE.INSCRICAO_ESTADUAL)) "
        "INSCRICAO_ESTADUAL_CLIENTE,");
    selecao[36] = QStringLiteral("       COALESCE(PROPRIEDADE_RURAL.CIDADE,CLIENTE.CIDADE) CIDADE_CLIENTE,");
    selecao[37] = QStringLiteral("       DECODE(CLIENTE.UF,'EX','',COALESCE(PROPRIEDADE_RURAL.CEP,CLIENTE.CEP)) CEP_CLIENTE,");
    selecao[38] = QStringLiteral("       DECODE(CLIENTE.UF,'EX','',COALESCE(PROPRIEDADE_RURAL.UF,CLIENTE.UF)) UF_CLIENTE,");
    selecao[39] = QStringLiteral("       COALESCE(PROPRIEDADE_RURAL.CNPJ,CLIENTE.CGC)   CGC_CLIENTE,");
    selecao[43] = QStringLiteral("       COALESCE(PROPRIEDADE_RURAL.TELEFONE,CLIENTE.FONE) FONE_CLIENTE,");
    origem.insert(origem.size() - 1,
                  QStringLiteral("  LEFT JOIN TAVRO_COOP.PROPRIEDADE_RURAL "
                                 "ON PROPRIEDADE_RURAL.ID_PROPRIEDADE_RURAL = NOTA_ENTRADA.ID_PROPRIEDADE_RURAL"));
}

// The items of the return with the ICMS group of the product for the client's state; the new form
// also with the outbound item's IPI rate and value as stored.
QStringList ConsultaItensLisardo(bool novo)
{
    QStringList linhas = {
        "SELECT DEVOLUCAO_CLIENTE_ITEM.*,",
        "       DEVOLUCAO_CLIENTE_ITEM.QUANTIDADE * DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO VALOR_TOTAL_PRODUTO,",
        "       PRODUTO.CODIGO_PRODUTO,",
        "       PRODUTO.DESCRICAO_FATURAMENTO DESCRICAO_PRODUTO,",
        "       PRODUTO.CODIGO_UNIDADE_MEDIDA,",
        "       PRODUTO.CLASSIFICACAO_FISCAL,",
        "       ITEM_GRUPO_ICMS.CODIGO_SITUACAO_TRIBUTARIA,",
        "       ITEM_GRUPO_ICMS.OBSERVACAO,",
        "       PRODUTO.EMBALAGEM,",
        "       ITEM_SAIDA_PRODUTO.DESCONTO DESCONTO,",
        "       ITEM_GRUPO_ICMS.ALIQUOTA ALIQUOTA_ICMS,",
        "       NOTA_SAIDA.NOTA_SAIDA",
    };
    linhas << OrigemItens()
           << QStringLiteral(" ORDER BY DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_ITEM, PRODUTO.DESCRICAO_FATURAMENTO");
    if (novo)
        for (const char* coluna : {"       ITEM_SAIDA_PRODUTO.VALOR_IPI,", "       ITEM_SAIDA_PRODUTO.ALIQUOTA_IPI,"})
            linhas.insert(11, QString::fromLatin1(coluna));
    return linhas;
}

// ----- texts

// The firm's fixed fiscal-post text: TAVRO_LISARDO_POSTO_FISCAL ([lisardo] posto_fiscal).
QString PostoFiscal()
{
    return tavro::installationSetting("TAVRO_LISARDO_POSTO_FISCAL", QStringLiteral("lisardo/posto_fiscal"));
}

class PaginaDevolucao {
public:
    PaginaDevolucao(Devolucao& d, const Forma& forma) : m_d(d), m_rd(d.rd), m_f(forma), m_posto(PostoFiscal()) {}

    void imprime()
    {
        auto itens =
            AbreConsulta(ConsultaItensLisardo(m_f.novo), "ID_DEVOLUCAO_CLIENTE", Valor(m_d.linha, "ID_DEVOLUCAO_CLIENTE"));
        int contadas = 0;
        for (itens->First(); !itens->Eof(); itens->Next())
            contadas += observacao(*itens).isNull() ? 1 : 2;
        m_variasPaginas = int(std::ceil(contadas / double(kLinhasPagina))) > 1;

        cabecalho(true);
        for (itens->First(); !itens->Eof(); itens->Next())
            item(*itens);

        const QString observacao = JuntaLinhas(Texto(m_d.linha, "OBSERVACAO"));
        for (int i = 0; i < 3; ++i)
            m_rd.Imp(36 + i, 33, observacao.mid(i * 80, 80));
        ImprimeCelulas(m_rd, m_d.linha, kFinal);
        ImprimeFixos(m_rd, kZeros);
        rodape();
    }

private:
    static QString observacao(const TDataSet& itens)
    {
        const TField* f = itens.FieldByName(QStringLiteral("OBSERVACAO"));
        return f->IsNull() ? QString() : JuntaLinhas(f->AsString());
    }

    void cabecalho(bool primeira)
    {
        m_rd.Imp(3, 130, SeisUltimos(m_d.numero));
        m_rd.Imp(3, 112, QStringLiteral("X"));
        ImprimeCelulas(m_rd, m_d.linha, kCabecalho);
        m_rd.Imp(11, 24, Texto(m_d.linha, "CODIGO_CLIENTE") + QStringLiteral("- ") + Texto(m_d.linha, "RAZAO_SOCIAL_CLIENTE"));
        const QString cep = Texto(m_d.linha, "CEP_CLIENTE");
        m_rd.Imp(13, 109, primeira ? cep : cep.mid(0, 5) + u'-' + cep.mid(5, 3));
        m_rd.Imp(15, 126, Texto(m_d.linha, "DATA_ENTRADA").mid(10, 20));
    }

    void rodape()
    {
        if (!m_posto.isEmpty())
            ImprimeEm(m_rd, kPostoFiscal, m_posto);
        ImprimeEm(m_rd, kNumeroRodape, SeisUltimos(m_d.numero));
    }

    void item(const TDataSet& itens)
    {
        ++m_linha;
        if (m_transporte.traz(m_rd, m_linha))
            ++m_linha;
        ++m_naPagina;
        ImprimeCelulas(m_rd, itens, m_f.item, m_linha);
        for (const Taxa& t : m_f.taxas)
            m_rd.Imp(m_linha, t.coluna, TextoAliquota(itens, t.campo, t.mascaraNula, t.largura));
        ImprimeCelulas(m_rd, itens, m_f.depois, m_linha);
        const QString nota = observacao(itens);
        if (!nota.isNull()) {
            ++m_naPagina;
            m_rd.Imp(++m_linha, 33, nota.left(80));
        }
        m_transporte.soma(Valor(itens, "VALOR_TOTAL_PRODUTO"));
        // A return of more than one page breaks whenever a page is full, also after its last row,
        // for as long as rows come.
        if (m_variasPaginas && m_naPagina >= kLinhasPrimeira - (m_transporte.trouxe() ? 1 : 0))
            continua();
    }

    void continua()
    {
        m_transporte.leva(m_rd, ++m_linha);
        ImprimeFixos(m_rd, kContinua);
        rodape();
        m_rd.NovaPagina();
        cabecalho(false);
        m_linha = 18;
        m_naPagina = 0;
    }

    Devolucao& m_d;
    TRDprint& m_rd;
    const Forma& m_f;
    const QString m_posto;
    Transporte m_transporte{{32, "DE TRANSPORTE .....  ", kValor}, {32, "A TRANSPORTAR....    ", "##,###,##0.00"}};
    bool m_variasPaginas = false;  // P > 1
    int m_naPagina = 0;
    int m_linha = 18;
};

void Executa(TF_Devolucao_Nota_Saida* tela, TRDprint* rd, const Forma& forma)
{
    Membro membro;
    membro.pagina = {68, kColunas, Oito, S17cpp};
    membro.escolha = Escolha::Nenhuma;
    // Printed ('I') or cancelled, the return or its entry note: printed again with the entry note's
    // number, nothing taken or written.
    membro.guarda = Guarda::Ambas;
    membro.sequencia = [](const TDataSet&) { return true; };
    membro.ajustaNumero = SeisDigitos;
    membro.propriedadeTela = false;
    membro.ordem = QStringLiteral(" ORDER BY NOTA_ENTRADA.NOTA_ENTRADA, DEVOLUCAO_CLIENTE.ID_DEVOLUCAO_CLIENTE");
    membro.consulta = consulta;
    membro.imprime = [&forma](Devolucao& d) { PaginaDevolucao(d, forma).imprime(); };
    tavro::printing::returns::Executa(tela, rd, membro);
}

}  // namespace

void impressao_nota_devolucao_lisardo(TF_Devolucao_Nota_Saida* tela, TRDprint* rd)
{
    Executa(tela, rd, kAntigo);
}

void ImpressaoNotaDevolucaoLisardoNovo(TF_Devolucao_Nota_Saida* tela, TRDprint* rd)
{
    Executa(tela, rd, kNovo);
}
