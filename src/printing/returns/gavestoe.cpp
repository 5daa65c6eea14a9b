// Gavestoe's return notes: a form of 66 x 140 at six lines per inch and 12 characters per inch,
// printed without a dialog and without print styles. The return query and the item query are the
// firm's own (the client's name and document of the client row, the fiscal classification code);
// the items carry over to further pages (18 item lines on a return's first page, 17 below the
// brought-forward line on the others, an item's ICMS note taking a line of its own), the first page
// shows the time it was printed. The number is the entry note's; a return is only marked printed,
// unless its entry note is cancelled ('C'), also when it already was.

#include "printing/returns/corrida_devolucoes.h"
#include "printing/common/gavesto.h"
#include "printing/returns/layouts.h"
#include "printing/returns/transporte.h"

#include "frame/rotinas.h"
#include "frame/u_tavro.h"
#include "platform/db/query.h"
#include "platform/report/rdprint.h"
#include "printing/common/registro.h"
#include "printing/common/textos.h"

#include <QTime>
#include <cmath>

namespace {

using namespace tavro::printing;
using namespace tavro::printing::returns;
namespace forma = tavro::printing::formularios::gavesto;

constexpr int kLinhasPagina = 18;

// The header cells every page shares.
const Campo kCabecalho[] = {
    {.linha = 7, .coluna = 2, .campo = "DESCRICAO_NATUREZA_OPERACAO", .corte = 25},
    {7, 47, "CODIGO_NATUREZA_OPERACAO", nullptr},
    {10, 2, "RAZAO_SOCIAL_CLIENTE", nullptr},
    {10, 125, "DATA_EMISSAO", nullptr},
    {12, 2, "ENDERECO_CLIENTE", nullptr},
    {12, 65, "BAIRRO_CLIENTE", nullptr},
    {.linha = 12, .coluna = 125, .campo = "DATA_ENTRADA", .corte = 10},
    {14, 2, "CIDADE_CLIENTE", nullptr},
    {14, 84, "UF_CLIENTE", nullptr},
    {14, 90, "INSCRICAO_ESTADUAL_CLIENTE", nullptr},
};
constexpr Pos kX = {2, 109};
constexpr Pos kNumero = {3, 124};
constexpr Pos kDocumento = {10, 90};
constexpr Pos kCep = {12, 104};
constexpr Pos kHora = {14, 126};

const Campo kItem[] = {
    {.linha = 0, .coluna = 1, .campo = "CODIGO_PRODUTO", .largura = 8, .ajuste = Ajuste::Direita},
    {.linha = 0, .coluna = 10, .campo = "DESCRICAO_PRODUTO", .corte = 50},
    {0, 62, "CODIGO_CLASSIFICACAO", nullptr},
    {0, 67, "CODIGO_SITUACAO_TRIBUTARIA", nullptr},
    {0, 74, "CODIGO_UNIDADE_MEDIDA", nullptr},
    {0, 84, "QUANTIDADE", "##0.000#", 10, Ajuste::Direita},
    {0, 95, "VALOR_UNITARIO", kValor, 10, Ajuste::Direita},
    {0, 115, "VALOR_TOTAL_PRODUTO", kValor, 11, Ajuste::Direita},
};
constexpr int kColunaAliquota = 132;
constexpr int kColunaNotaItem = 15;

const Campo kTotais[] = {
    {42, 10, "BASE_ICMS", kValor, 15, Ajuste::Direita},
    {42, 35, "IMPOSTO_ICMS", kValor, 15, Ajuste::Direita},
    {42, 114, "TOTAL_PRODUTOS", kValor, 21, Ajuste::Direita},
    {44, 10, "FRETE", kValor, 15, Ajuste::Direita},
    {44, 91, "VALOR_TOTAL_IPI", kValor, 15, Ajuste::Direita},
    {44, 114, "VALOR_TOTAL", kValor, 21, Ajuste::Direita},
    {47, 2, "RAZAO_SOCIAL_TRANSPORTADORA", nullptr},
    {47, 81, "TIPO_FRETE", nullptr},
    {47, 85, "PLACA_VEICULO", nullptr},
    {47, 107, "CGC_TRANSPORTADORA", nullptr},
    {49, 2, "ENDERECO_TRANSPORTADORA", nullptr},
    {49, 64, "CIDADE_TRANSPORTADORA", nullptr},
    {49, 101, "UF_TRANSPORTADORA", nullptr},
    {49, 107, "INSCRICAO_ESTADUAL_TRANSP", nullptr},
    {51, 21, "ESPECIE_VOLUMES", nullptr},
    {51, 103, "PESO_BRUTO", "#,##0.000", 9, Ajuste::Direita},
    {51, 126, "PESO_LIQUIDO", "#,##0.000", 9, Ajuste::Direita},
};
const TextoFixo kZeros[] = {{42, 72, "0,00"}, {42, 99, "0,00"}, {44, 72, "0,00"}};
constexpr Pos kPosVolumes = {51, 4};
constexpr int kLinhaObservacao = 36;  // and the two lines below, 80 characters each
constexpr int kColunaObservacao = 30;
constexpr Pos kNumeroFinal = {62, 124};

constexpr Pos kNumeroContinua = {63, 124};

const QStringList kItens = {
    "SELECT DEVOLUCAO_CLIENTE_ITEM.*,",
    "       DEVOLUCAO_CLIENTE_ITEM.QUANTIDADE * DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO VALOR_TOTAL_PRODUTO,",
    "       PRODUTO.CODIGO_PRODUTO,",
    "       PRODUTO.DESCRICAO_FATURAMENTO DESCRICAO_PRODUTO,",
    "       PRODUTO.CODIGO_UNIDADE_MEDIDA,",
    "       PRODUTO.ALIQUOTA_IPI,",
    "       CLASSIFICACAO_FISCAL.CODIGO_CLASSIFICACAO,",
    "       ITEM_GRUPO_ICMS.CODIGO_SITUACAO_TRIBUTARIA,",
    "       ITEM_GRUPO_ICMS.OBSERVACAO,",
    "       PRODUTO.EMBALAGEM,",
    "       ITEM_SAIDA_PRODUTO.DESCONTO DESCONTO,",
    "       ITEM_GRUPO_ICMS.ALIQUOTA ALIQUOTA_ICMS,",
    "       NOTA_SAIDA.NOTA_SAIDA",
    "  FROM TAVRO_VEN.DEVOLUCAO_CLIENTE_ITEM",
    "  JOIN TAVRO_VEN.DEVOLUCAO_CLIENTE_NOTA ON DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_NOTA = DEVOLUCAO_CLIENTE_NOTA.ID_DEVOLUCAO_CLIENTE_NOTA",
    "  JOIN TAVRO_VEN.PRODUTO ON DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_PRODUTO = PRODUTO.SEQUENCIAL_PRODUTO",
    "  JOIN TAVRO_VEN.ITEM_SAIDA_PRODUTO ON ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA = DEVOLUCAO_CLIENTE_NOTA.SEQUENCIAL_NOTA_SAIDA",
    "                                   AND ITEM_SAIDA_PRODUTO.SEQUENCIAL_PRODUTO = DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_PRODUTO",
    "  LEFT JOIN TAVRO_FIS.CLASSIFICACAO_FISCAL ON CLASSIFICACAO_FISCAL.ID_CLASSIFICACAO_FISCAL = PRODUTO.ID_CLASSIFICACAO_FISCAL",
    "  JOIN TAVRO_MAT.NOTA_SAIDA ON ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA = NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA",
    "  JOIN TAVRO_FIN.CLIENTE ON CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE",
    "  JOIN TAVRO_MAT.ESTADO ON ESTADO.UF = CLIENTE.UF",
    "  JOIN TAVRO_VEN.GRUPO_ICMS ON GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS = PRODUTO.SEQUENCIAL_GRUPO_ICMS",
    "  JOIN TAVRO_VEN.ITEM_GRUPO_ICMS ON ITEM_GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS = GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS",
    "                                AND ITEM_GRUPO_ICMS.DESTINO = ESTADO.CODIGO_REGIAO_UF",
    "                                AND ITEM_GRUPO_ICMS.SEQUENCIAL_CATEGORIA_PEDIDO = NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO",
    " WHERE DEVOLUCAO_CLIENTE_NOTA.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE",
    // The database's order among equal codes, made stable.
    " ORDER BY PRODUTO.CODIGO_PRODUTO, DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_ITEM",
};

const QStringList kVolumes = {
    "SELECT SUM(ns.quantidade_volumes) volumes",
    "  FROM tavro_mat.nota_saida ns,",
    "       tavro_ven.devolucao_cliente_nota dcn",
    " WHERE dcn.id_devolucao_cliente = :id_devolucao_cliente",
    "   AND ns.sequencial_nota_saida =  dcn.sequencial_nota_saida",
};

// The firm's return query: no entity, configuration or billing columns; the client's name and
// document of the client row.
void consulta(QStringList& selecao, QStringList& origem)
{
    selecao[3] = QStringLiteral("       DEVOLUCAO_CLIENTE.OBSERVACAO,");
    for (int linha : {17, 18, 19, 20, 21, 40, 41, 45, 46, 48, 49, 50, 51, 52, 53, 54})
        selecao[linha].clear();
    selecao[31] = QStringLiteral("       CLIENTE.RAZAO_SOCIAL  RAZAO_SOCIAL_CLIENTE,");
    selecao[39] = QStringLiteral("       CLIENTE.CGC    CGC_CLIENTE,");
    origem = {
        "  FROM TAVRO_MAT.NOTA_ENTRADA",
        "  JOIN TAVRO_FIN.CLIENTE ON CLIENTE.CODIGO_CLIENTE =  NOTA_ENTRADA.CODIGO_CLIENTE",
        "  LEFT JOIN TAVRO_VEN.TRANSPORTADORA ON TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA = NOTA_ENTRADA.SEQUENCIAL_TRANSPORTADORA",
        "  LEFT JOIN TAVRO_FIN.TIPO_CLIENTE ON CLIENTE.SEQUENCIAL_TIPO_CLIENTE = TIPO_CLIENTE.SEQUENCIAL_TIPO_CLIENTE",
        "  JOIN TAVRO_VEN.DEVOLUCAO_CLIENTE ON NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA = DEVOLUCAO_CLIENTE.SEQUENCIAL_NOTA_ENTRADA",
        "  LEFT JOIN TAVRO_MAT.NATUREZA_OPERACAO ON NATUREZA_OPERACAO.CODIGO_NATUREZA_OPERACAO = TAVRO_MAT.NATUREZA_DEVOLUCAO(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA)",
        " WHERE DEVOLUCAO_CLIENTE.ID_DEVOLUCAO_CLIENTE IN (select numero from tavro.clausula_in where chave = 0)",
    };
}

// N as printed: its shortest decimal text, the last six characters of a longer one.
QString NumeroImpresso(double numero)
{
    return QString::number(numero, 'g', 15).right(6);
}

class PaginaDevolucao {
public:
    explicit PaginaDevolucao(Devolucao& d) : m_d(d), m_rd(d.rd), m_numero(NumeroImpresso(d.numero)) {}

    void imprime()
    {
        auto itens = AbreConsulta(kItens, "ID_DEVOLUCAO_CLIENTE", Valor(m_d.linha, "ID_DEVOLUCAO_CLIENTE"));
        m_folhas = int(std::ceil(itens->RecordCount() / double(kLinhasPagina)));
        m_restantes = m_folhas;
        cabecalho(true);
        for (itens->First(); !itens->Eof();) {
            TQuery& item = *itens;
            imprimeItem(item);
            itens->Next();
            if (continua())
                proximaPagina(!itens->Eof());
        }
        final();
    }

private:
    void cabecalho(bool primeira)
    {
        const TDataSet& r = m_d.linha;
        ImprimeEm(m_rd, kX, QStringLiteral("X"));
        ImprimeEm(m_rd, kNumero, m_numero);
        ImprimeCelulas(m_rd, r, kCabecalho);
        ImprimeEm(m_rd, kDocumento, DocumentoCliente(r));
        const QString cep = Texto(r, "CEP_CLIENTE");
        ImprimeEm(m_rd, kCep, primeira ? cep : cep.mid(0, 5) + u'-' + cep.mid(5, 3));
        ImprimeEm(m_rd, kHora,
                  primeira ? QTime::currentTime().toString(QStringLiteral("hh:mm:ss")) : Texto(r, "DATA_ENTRADA").mid(10, 8));
        m_linha = 20;
        m_naPagina = 0;
    }

    void imprimeItem(TQuery& item)
    {
        ++m_linha;
        if (m_transporte.traz(m_rd, m_linha))
            ++m_linha;
        ++m_naPagina;
        ImprimeCelulas(m_rd, item, kItem, m_linha);
        m_rd.Imp(m_linha, kColunaAliquota, TextoAliquota(item, "ALIQUOTA_ICMS", "###%", 5));
        if (!item.FieldByName(QStringLiteral("OBSERVACAO"))->IsNull()) {
            ++m_naPagina;
            ++m_linha;
            m_rd.Imp(m_linha, kColunaNotaItem, JuntaLinhas(Texto(item, "OBSERVACAO")).left(80));
        }
        m_transporte.soma(Valor(item, "VALOR_TOTAL_PRODUTO"));
    }

    // The page is full (one line less once a brought-forward line opened one) and the return
    // takes more than one page: the carried-forward line.
    bool continua()
    {
        if (m_naPagina < kLinhasPagina - (m_transporte.trouxe() ? 1 : 0) || m_folhas <= 1)
            return false;
        m_transporte.leva(m_rd, ++m_linha);
        return true;
    }

    // A page follows while the estimate of pages allows and, past it, while rows remain.
    void proximaPagina(bool restamLinhas)
    {
        if (m_restantes == 0 && !restamLinhas)
            return;
        ImprimeFixos(m_rd, forma::kAsteriscos);
        ImprimeEm(m_rd, kNumeroContinua, m_numero);
        m_rd.NovaPagina();
        cabecalho(false);
        if (m_restantes > 0)
            --m_restantes;
    }

    void final()
    {
        const TDataSet& r = m_d.linha;
        const QString observacao = JuntaLinhas(Texto(r, "OBSERVACAO"));
        for (int i = 0; i < 3; ++i)
            m_rd.Imp(kLinhaObservacao + i, kColunaObservacao, observacao.mid(80 * i, 80));
        ImprimeCelulas(m_rd, r, kTotais);
        ImprimeFixos(m_rd, kZeros);
        auto volumes = AbreConsulta(kVolumes, "id_devolucao_cliente", Valor(r, "ID_DEVOLUCAO_CLIENTE"));
        if (!volumes->IsEmpty())
            ImprimeEm(m_rd, kPosVolumes, Texto(*volumes, "VOLUMES"));
        ImprimeNotasReferidas(m_rd, Valor(r, "ID_DEVOLUCAO_CLIENTE"), 53, 58, 23);
        ImprimeEm(m_rd, kNumeroFinal, m_numero);
    }

    Devolucao& m_d;
    TRDprint& m_rd;
    const QString m_numero;
    Transporte m_transporte{{10, "DE TRANSPORTE .....  ", kValor}, {28, "A TRANSPORTAR....    ", "##,###,##0.00"}};
    int m_folhas = 0;     // P
    int m_restantes = 0;  // the pages left of the estimate
    int m_naPagina = 0;   // item lines on the page
    int m_linha = 20;
};

}  // namespace

void impressao_nota_devolucao_gavestoe(TF_Devolucao_Nota_Saida* tela, TRDprint* rd)
{
    Membro membro;
    membro.pagina = {66, 140, Seis, S12cpp};
    membro.escolha = Escolha::Nenhuma;
    membro.guarda = Guarda::NotaEntradaCancelada;
    membro.gravaNumero = false;
    membro.ordem = QStringLiteral(" ORDER BY NOTA_ENTRADA.NOTA_ENTRADA, DEVOLUCAO_CLIENTE.ID_DEVOLUCAO_CLIENTE");
    membro.consulta = consulta;
    membro.imprime = [](Devolucao& d) { PaginaDevolucao(d).imprime(); };
    Executa(tela, rd, membro);
}
