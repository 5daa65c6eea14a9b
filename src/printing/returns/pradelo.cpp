// Pradelo's return note: a form of 66 x 140 at six lines per inch and 12 characters per inch, after
// the component's set-up (not confirmed: nothing is printed or written). The address is the rural
// property of the return's first referred note; the items come in three parts (the products with
// their line, batches and observation, the distinct observations of their ICMS groups, the referred
// notes' line) and carry over to further pages (15 item lines on a return's first page, 14 below the
// brought-forward line); observations and the packaging declaration print condensed. With
// controla_formulario 0 an own note not yet printed takes its number from the note sequence,
// otherwise the entry note's number prints; the number goes into the current-account entries of the
// returned batches. Statements tagged "PRG #6470".

#include "printing/returns/corrida_devolucoes.h"
#include "printing/common/pradelo.h"
#include "printing/returns/layouts.h"
#include "printing/returns/transporte.h"

#include "frame/rotinas.h"
#include "frame/u_tavro.h"
#include "platform/core/settings.h"
#include "platform/db/query.h"
#include "platform/report/rdprint.h"
#include "printing/common/registro.h"
#include "printing/common/textos.h"

#include <cmath>

namespace {

using namespace tavro::printing;
using namespace tavro::printing::returns;
namespace forma = tavro::printing::formularios::pradelo;

const QString kEtiqueta = QStringLiteral("PRG #6470");
constexpr int kCondensado = 64;
constexpr int kLinhasPrimeira = 15;
constexpr int kLargura = 55;  // of a condensed observation line

// ----- the page map

const Campo kCabecalho[] = {
    {.linha = 7, .coluna = 2, .campo = "DESCRICAO_NATUREZA_OPERACAO", .corte = 25},
    {7, 34, "CODIGO_NATUREZA_OPERACAO", nullptr},
    {10, 2, "RAZAO_SOCIAL_CLIENTE", nullptr},
    {10, 87, "DATA_EMISSAO", nullptr},
    {.linha = 12, .coluna = 87, .campo = "DATA_ENTRADA", .corte = 10},
};
constexpr Pos kDocumento = {10, 64};

// The address cells: the property's column, else the return's client column.
struct Endereco {
    int linha;
    int coluna;
    const char* propriedade;
    const char* cliente;
};
const Endereco kEndereco[] = {
    {12, 2, "ENDERECO", "ENDERECO_CLIENTE"},
    {12, 48, "BAIRRO", "BAIRRO_CLIENTE"},
    {12, 73, "CEP", "CEP_CLIENTE"},
    {14, 2, "CIDADE", "CIDADE_CLIENTE"},
    {14, 60, "UF", "UF_CLIENTE"},
    {14, 64, "INSCRICAO_PRODUTOR", "INSCRICAO_ESTADUAL_CLIENTE"},
};

// The unit and the quantity share column 53.
const Campo kProduto[] = {
    {0, 2, "CODIGO_PRODUTO", nullptr},
    {.linha = 0, .coluna = 8, .campo = "DESCRICAO_PRODUTO", .corte = 39},
    {0, 48, "CODIGO_SITUACAO_TRIBUTARIA", nullptr},
    {0, 53, "CODIGO_UNIDADE_MEDIDA", nullptr},
    {0, 53, "QUANTIDADE", "##0.000#", 10, Ajuste::Direita},
    {0, 65, "VALOR_UNITARIO", kValor, 10, Ajuste::Direita},
    {0, 79, "VALOR_TOTAL_PRODUTO", kValor, 11, Ajuste::Direita},
};

// The ICMS boxes and the freight.
const Campo kImpostos[] = {
    {42, 8, "BASE_ICMS", kValor},
    {42, 24, "IMPOSTO_ICMS", kValor},
    {42, 82, "TOTAL_PRODUTOS", kValor},
    {44, 8, "FRETE", kValor},
};
// The volumes and weights.
const Campo kPesos[] = {
    {51, 20, "ESPECIE_VOLUMES", nullptr},
    {51, 72, "PESO_BRUTO", "#,##0.000", 9, Ajuste::Direita},
    {51, 85, "PESO_LIQUIDO", "#,##0.000", 9, Ajuste::Direita},
};
const std::vector<Campo> kFinal = Junta({kImpostos, forma::kValoresTransportadora, forma::kEndereco, kPesos});
const TextoFixo kZeros[] = {{42, 50, "0,00"}, {42, 70, "0,00"}, {44, 24, "0,00"}, {44, 50, "0,00"}};

// Over the boxes of the values, carrier and volumes on a page that goes on.
constexpr auto kContinua = forma::Asteriscos("***");

constexpr Pos kInscricao = {40, 78};
constexpr Pos kCaixaVolumes = {51, 10};
constexpr Pos kDeclaracao = {53, 2};
constexpr Pos kNumeroFinal = {61, 5};
constexpr Pos kNumeroContinua = {63, 5};

// ----- settings

// The firm's registration text of the form: TAVRO_PRADELO_INSCRICAO ([pradelo] inscricao).
QString Inscricao()
{
    return tavro::installationSetting("TAVRO_PRADELO_INSCRICAO", QStringLiteral("pradelo/inscricao"));
}

// Where empty packages go back, with the phone: TAVRO_PRADELO_DEVOLUCAO_EMBALAGEM
// ([pradelo] devolucao_embalagem).
QString DevolucaoEmbalagem()
{
    return tavro::installationSetting("TAVRO_PRADELO_DEVOLUCAO_EMBALAGEM", QStringLiteral("pradelo/devolucao_embalagem"));
}

// ----- statements

void consulta(QStringList& selecao, QStringList& origem)
{
    ClienteSemEntidade(selecao, origem);
    selecao[1] = QStringLiteral("SELECT /*PRG #6470*/ DEVOLUCAO_CLIENTE.ID_DEVOLUCAO_CLIENTE,");
    selecao[3] = QStringLiteral("       DEVOLUCAO_CLIENTE.OBSERVACAO,\n       DEVOLUCAO_CLIENTE.TIPO_NOTA,");
    for (int l : {17, 18, 19, 20, 21, 45, 46, 48, 49, 50, 51, 52, 53, 54})
        selecao[l].clear();
}

const QStringList kNotasReferidas = {
    "SELECT /*PRG #6470*/ NS.NOTA_SAIDA, NS.DATA_EMISSAO, NS.ID_PROPRIEDADE_RURAL",
    "FROM TAVRO_MAT.NOTA_SAIDA NS,",
    "TAVRO_VEN.DEVOLUCAO_CLIENTE_NOTA DCN",
    "WHERE DCN.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE",
    "AND NS.SEQUENCIAL_NOTA_SAIDA = DCN.SEQUENCIAL_NOTA_SAIDA",
    "ORDER BY NS.NOTA_SAIDA, DCN.ID_DEVOLUCAO_CLIENTE_NOTA",
};

// A null property value reads "0"; the district is a blank.
const QStringList kPropriedade = {
    "select /*PRG #6470*/ CONCAT(nome, '-', nvl(endereco,'0')) endereco, ' ' bairro, nvl(cidade,'0') cidade, "
    "nvl(cep,'0') cep, nvl(uf,'0') uf, nvl(inscricao_estadual,'0') inscricao_produtor  from tavro_agr.propriedade_rural",
    "where id_propriedade_rural  = :propriedade",
};

const QStringList kVolumes = {
    "SELECT /*PRG #6470*/ SUM(ns.quantidade_volumes) volumes",
    "FROM tavro_mat.nota_saida ns,",
    "tavro_ven.devolucao_cliente_nota dcn",
    "WHERE dcn.id_devolucao_cliente = :id_devolucao_cliente",
    "AND ns.sequencial_nota_saida =  dcn.sequencial_nota_saida",
};

// The tables of the item query's first two parts: the returned product, the product of the same
// material in the material's unit with one unit a box (its classification and ICMS group), the
// outbound note and its client's state.
const QStringList kOrigemItens = {
    "  FROM TAVRO_VEN.DEVOLUCAO_CLIENTE_ITEM",
    "  JOIN TAVRO_VEN.DEVOLUCAO_CLIENTE_NOTA ON DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_NOTA = DEVOLUCAO_CLIENTE_NOTA.ID_DEVOLUCAO_CLIENTE_NOTA",
    "  JOIN TAVRO_VEN.PRODUTO ON DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_PRODUTO = PRODUTO.SEQUENCIAL_PRODUTO",
    "  JOIN TAVRO_VEN.ITEM_SAIDA_PRODUTO ON ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA = DEVOLUCAO_CLIENTE_NOTA.SEQUENCIAL_NOTA_SAIDA",
    "                                   AND ITEM_SAIDA_PRODUTO.SEQUENCIAL_PRODUTO = DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_PRODUTO",
    "  JOIN TAVRO_MAT.MATERIAL ON MATERIAL.CODIGO_MATERIAL = PRODUTO.CODIGO_MATERIAL",
    "  JOIN TAVRO_VEN.PRODUTO PRODUTO_P ON PRODUTO_P.CODIGO_MATERIAL = PRODUTO.CODIGO_MATERIAL",
    "                                  AND PRODUTO_P.CODIGO_UNIDADE_MEDIDA = MATERIAL.CODIGO_UNIDADE_MEDIDA",
    "                                  AND PRODUTO_P.QUANTIDADE_CAIXA = 1",
    "  JOIN TAVRO_MAT.FAMILIA ON FAMILIA.CODIGO_FAMILIA = MATERIAL.CODIGO_FAMILIA",
    "  JOIN TAVRO_MAT.GRUPO ON GRUPO.CODIGO_FAMILIA = FAMILIA.CODIGO_FAMILIA AND GRUPO.CODIGO_GRUPO = MATERIAL.CODIGO_GRUPO",
    "  LEFT JOIN TAVRO_FIS.CLASSIFICACAO_FISCAL ON CLASSIFICACAO_FISCAL.ID_CLASSIFICACAO_FISCAL = PRODUTO_P.ID_CLASSIFICACAO_FISCAL",
    "  JOIN TAVRO_MAT.NOTA_SAIDA ON ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA = NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA",
    "  JOIN TAVRO_FIN.CLIENTE ON CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE",
    "  JOIN TAVRO_MAT.ESTADO ON ESTADO.UF = CLIENTE.UF",
    "  JOIN TAVRO_VEN.GRUPO_ICMS ON GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS = PRODUTO_P.SEQUENCIAL_GRUPO_ICMS",
    "  JOIN TAVRO_VEN.ITEM_GRUPO_ICMS ON ITEM_GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS = GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS",
    "                                AND ITEM_GRUPO_ICMS.DESTINO = ESTADO.CODIGO_REGIAO_UF",
    "                                AND ITEM_GRUPO_ICMS.SEQUENCIAL_CATEGORIA_PEDIDO = NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO",
};

// The columns of the second and third parts: no product, zero amounts (typed as the first part's).
QStringList ColunasVazias(const char* select)
{
    return {QString::fromLatin1(select) + QStringLiteral(" 0 QUANTIDADE,"),
            "0 VALOR_UNITARIO,",
            "0 VALOR_TOTAL_PRODUTO,",
            "CAST(NULL AS numeric) CODIGO_PRODUTO,",
            "CAST(NULL AS varchar) DESCRICAO_PRODUTO,",
            "CAST(NULL AS varchar) CODIGO_UNIDADE_MEDIDA,",
            "0 ALIQUOTA_IPI,",
            "CAST(NULL AS varchar) OBSERVACAO_PRODUTO,",
            "'0' CODIGO_CLASSIFICACAO,",
            "CAST(NULL AS varchar) CODIGO_SITUACAO_TRIBUTARIA,",
            "0 ALIQUOTA_ICMS,",
            "0 NOTA_SAIDA,"};
}

// The products, the distinct observations of their ICMS groups, then the referred notes' text
// (parameter REFERENCIA; an empty text gives a null observation, so that row is a product row
// without product). The last two columns keep the parts in the order they are written.
QStringList ConsultaItensPradelo()
{
    QStringList linhas = {
        "SELECT /*PRG #6470*/ DEVOLUCAO_CLIENTE_ITEM.QUANTIDADE,",
        "DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO,",
        "DEVOLUCAO_CLIENTE_ITEM.QUANTIDADE * DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO VALOR_TOTAL_PRODUTO,",
        "PRODUTO.CODIGO_PRODUTO,",
        "CONCAT(SUBSTR(PRODUTO.DESCRICAO_FATURAMENTO,1,25), '/', SUBSTR(LINHA.DESCRICAO,1,20)) DESCRICAO_PRODUTO,",
        "PRODUTO.CODIGO_UNIDADE_MEDIDA,",
        "PRODUTO.ALIQUOTA_IPI,",
        "SUBSTR(NULLIF(CONCAT(PRODUTO.OBSERVACAO, DECODE(pkg_devolucao_cliente_item.numero_lote(devolucao_cliente_item.id_devolucao_cliente_item), NULL, NULL,",
        "'     Lotes: ' || pkg_devolucao_cliente_item.numero_lote(devolucao_cliente_item.id_devolucao_cliente_item)",
        ")), '') ,1,85) OBSERVACAO_PRODUTO,",
        "CLASSIFICACAO_FISCAL.CODIGO_CLASSIFICACAO,",
        "ITEM_GRUPO_ICMS.CODIGO_SITUACAO_TRIBUTARIA,",
        "ITEM_GRUPO_ICMS.ALIQUOTA ALIQUOTA_ICMS,",
        "NOTA_SAIDA.NOTA_SAIDA,",
        "NULL OBSERVACAO, 1 PARTE, DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_ITEM ORDEM",
    };
    linhas << kOrigemItens << QStringLiteral("  JOIN TAVRO_VEN.LINHA ON PRODUTO.SEQUENCIAL_LINHA = LINHA.SEQUENCIAL_LINHA")
           << QStringLiteral(" WHERE DEVOLUCAO_CLIENTE_NOTA.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE");
    linhas << QStringLiteral("UNION ALL") << ColunasVazias("SELECT DISTINCT")
           << QStringLiteral("ITEM_GRUPO_ICMS.OBSERVACAO, 2 PARTE, 0 ORDEM") << kOrigemItens
           << QStringLiteral(" WHERE DEVOLUCAO_CLIENTE_NOTA.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE")
           << QStringLiteral("   AND ITEM_GRUPO_ICMS.OBSERVACAO IS NOT NULL");
    linhas << QStringLiteral("UNION ALL") << ColunasVazias("SELECT")
           << QStringLiteral("       NULLIF(CAST(:REFERENCIA AS varchar), '') OBSERVACAO, 3 PARTE, 0 ORDEM")
           << QStringLiteral("FROM DUAL") << QStringLiteral("ORDER BY PARTE, ORDEM, OBSERVACAO");
    return linhas;
}

// The current-account entries of the return's batches take its number.
void GravaDocumento(const TDataSet& devolucao, double numero)
{
    auto q = NovaQuery({"UPDATE /*PRG #6470*/ tavro_ven.conta_corrente_produto",
                        "   SET documento = CAST(TRUNC(CAST(:nota AS numeric)) AS varchar)",
                        " WHERE sequencial_conta_corrente IN (SELECT l.sequencial_conta_corrente",
                        "                                       FROM tavro_ven.devolucao_cliente_item_lote l,",
                        "                                            tavro_ven.devolucao_cliente_item i,",
                        "                                            tavro_ven.devolucao_cliente_nota d",
                        "                                      WHERE l.Id_Devolucao_Cliente_Item = i.id_devolucao_cliente_item",
                        "                                        AND i.id_devolucao_cliente_nota = d.id_devolucao_cliente_nota",
                        "                                        AND d.id_devolucao_cliente      = :id_devolucao_cliente)"});
    q->ParamByName(QStringLiteral("nota")).SetAsFloat(numero);
    q->ParamByName(QStringLiteral("id_devolucao_cliente")).SetAsFloat(Valor(devolucao, "ID_DEVOLUCAO_CLIENTE"));
    q->ExecSQL();
}

// controla_formulario 0 (read for every return): an own note takes the sequence's number while its
// entry note is neither printed nor cancelled; otherwise the entry note's number prints.
bool NumeraPelaSequencia(const TDataSet& devolucao)
{
    if (!NumeraFormularios())
        return false;
    const QString entrada = Texto(devolucao, "SITUACAO");
    return Texto(devolucao, "TIPO_NOTA") != QLatin1String("T") && entrada != QLatin1String("I") && entrada != QLatin1String("C");
}

// ----- texts

class PaginaDevolucao {
public:
    explicit PaginaDevolucao(Devolucao& d) : m_d(d), m_rd(d.rd), m_inscricao(Inscricao()) {}

    void imprime()
    {
        const double id = Valor(m_d.linha, "ID_DEVOLUCAO_CLIENTE");
        auto notas = AbreConsulta(kNotasReferidas, "ID_DEVOLUCAO_CLIENTE", id);
        m_propriedade = AbreConsulta(kPropriedade, "propriedade",
                                     notas->IsEmpty() ? 0 : std::max(0.0, Valor(*notas, "ID_PROPRIEDADE_RURAL")));
        QString referencia;
        for (notas->First(); !notas->Eof(); notas->Next())
            referencia += (referencia.isEmpty() ? QStringLiteral("DEVOLUCAO REFERENTE NF(s): ") : QStringLiteral("/")) +
                          Texto(*notas, "NOTA_SAIDA");

        auto itens = NovaQuery(ConsultaItensPradelo());
        itens->ParamByName(QStringLiteral("ID_DEVOLUCAO_CLIENTE")).SetAsFloat(id);
        itens->ParamByName(QStringLiteral("REFERENCIA")).SetAsString(referencia);
        itens->Open();
        int contadas = 0;
        for (itens->First(); !itens->Eof(); itens->Next()) {
            const int tamanho = int(Texto(*itens, "OBSERVACAO_PRODUTO").size());
            contadas += 1 + (tamanho == 0 ? 0 : tamanho <= 30 ? 1 : 2);
        }
        m_paginas = int(std::ceil(contadas / double(kLinhasPrimeira)));

        cabecalho();
        for (itens->First(); !itens->Eof();) {
            item(*itens);
            itens->Next();
            // A page full while rows remain goes on, also past the estimate.
            if (m_naPagina >= kLinhasPrimeira - (m_transporte.trouxe() ? 1 : 0) && (m_paginas > 1 || !itens->Eof()))
                continua();
        }
        final();
    }

private:
    void cabecalho()
    {
        m_rd.Imp(2, 75, QStringLiteral("XX"));
        ImprimeCelulas(m_rd, m_d.linha, kCabecalho);
        ImprimeEm(m_rd, kDocumento, DocumentoCliente(m_d.linha));
        const bool propria = !m_propriedade->IsEmpty();
        for (const Endereco& e : kEndereco)
            m_rd.Imp(e.linha, e.coluna, propria ? Texto(*m_propriedade, e.propriedade) : Texto(m_d.linha, e.cliente));
    }

    // A condensed text at the line, in one piece of 55 or two (56 to 155 on the next line); the
    // second line's number.
    int condensado(int linha, int coluna, const QString& texto)
    {
        m_rd.ImpF(linha, coluna, texto.left(kLargura), kCondensado);
        if (texto.size() <= kLargura)
            return linha;
        m_rd.ImpF(linha + 1, coluna, texto.mid(kLargura, 100), kCondensado);
        return linha + 1;
    }

    void item(const TDataSet& itens)
    {
        ++m_linha;
        if (m_transporte.traz(m_rd, m_linha))
            ++m_linha;
        if (itens.FieldByName(QStringLiteral("OBSERVACAO"))->IsNull()) {
            ++m_naPagina;
            ImprimeCelulas(m_rd, itens, kProduto, m_linha);
            const TField* aliquota = itens.FieldByName(QStringLiteral("ALIQUOTA_ICMS"));
            m_rd.Imp(m_linha, 94, aliquota->IsNull() ? Mascara("###%", 0) : Mascara("0%", aliquota->AsFloat()));
            const QString observacao = JuntaLinhas(Texto(itens, "OBSERVACAO_PRODUTO"));
            if (!observacao.isEmpty()) {
                m_naPagina += observacao.size() > kLargura ? 2 : 1;
                m_linha = condensado(m_linha + 1, 8, observacao);
            }
            m_transporte.soma(Valor(itens, "VALOR_TOTAL_PRODUTO"));
            return;
        }
        // An observation row, one line below the count.
        const QString observacao = JuntaLinhas(Texto(itens, "OBSERVACAO"));
        m_naPagina += observacao.size() > kLargura ? 2 : 1;
        m_abaixo = condensado(m_linha + 1, 2, observacao);
        m_linha = m_abaixo - 1;
    }

    void rodapeRegistro()
    {
        if (!m_inscricao.isEmpty())
            ImprimeEm(m_rd, kInscricao, m_inscricao);
    }

    // The carried-forward line goes below what was printed last, an observation row included.
    void continua()
    {
        m_linha = std::max(m_linha, m_abaixo);
        m_transporte.leva(m_rd, ++m_linha);
        ImprimeFixos(m_rd, kContinua);
        rodapeRegistro();
        ImprimeEm(m_rd, kNumeroContinua, SeisUltimos(m_d.numero));
        m_rd.NovaPagina();
        cabecalho();
        m_linha = 21;
        m_abaixo = 0;
        --m_paginas;
        m_naPagina = 0;
    }

    void final()
    {
        const QString observacao = JuntaLinhas(Texto(m_d.linha, "OBSERVACAO"));
        for (int i = 0; i < 3; ++i)
            m_rd.ImpF(36 + i, 2, observacao.mid(i * 60, 60), kCondensado);
        rodapeRegistro();
        ImprimeCelulas(m_rd, m_d.linha, kFinal);
        ImprimeFixos(m_rd, kZeros);
        auto volumes = AbreConsulta(kVolumes, "id_devolucao_cliente", Valor(m_d.linha, "ID_DEVOLUCAO_CLIENTE"));
        if (!volumes->IsEmpty())
            ImprimeEm(m_rd, kCaixaVolumes, Texto(*volumes, "VOLUMES"));
        ImprimeEm(m_rd, kDeclaracao, DeclaracaoProdutos(DevolucaoEmbalagem()), kCondensado);
        ImprimeEm(m_rd, kNumeroFinal, Mascara("000000", m_d.numero));
    }

    Devolucao& m_d;
    TRDprint& m_rd;
    const QString m_inscricao;
    std::unique_ptr<TQuery> m_propriedade;
    Transporte m_transporte{{1, "DE TRANSPORTE .....  ", kValor}, {28, "A TRANSPORTAR....    ", "##,###,##0.00"}};
    int m_paginas = 0;  // the pages left
    int m_naPagina = 0;
    int m_linha = 21;
    int m_abaixo = 0;  // the last line of the last observation row
};

}  // namespace

void impressao_nota_devolucao_pradelo(TF_Devolucao_Nota_Saida* tela, TRDprint* rd)
{
    Membro membro;
    membro.pagina = {66, 140, Seis, S12cpp};
    membro.escolha = Escolha::Setup;
    membro.guarda = Guarda::SituacaoDevolucao;
    membro.etiqueta = kEtiqueta;
    membro.sequencia = NumeraPelaSequencia;
    membro.ajustaNumero = SeisDigitos;
    membro.gravaNumeroEntrada = false;
    membro.numerada = GravaDocumento;
    membro.propriedadeTela = false;
    membro.ordem = QStringLiteral(" ORDER BY NOTA_ENTRADA.NOTA_ENTRADA, DEVOLUCAO_CLIENTE.ID_DEVOLUCAO_CLIENTE");
    membro.consulta = consulta;
    membro.imprime = [](Devolucao& d) { PaginaDevolucao(d).imprime(); };
    Executa(tela, rd, membro);
}
