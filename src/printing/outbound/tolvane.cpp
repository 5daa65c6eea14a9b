// Tolvane's outbound note: 66 x 166 pages on the printer port of the note's invoicing type after the
// setup, the note's own number, 13 item rows a page with carry-over totals, the NCM line and grid,
// and the tail by the client's state (tax summary and the firm's fixed lines or the guideline block
// with reduction, or abroad the contract, the order's text and the exchange rate).

#include "printing/outbound/layouts.h"
#include "printing/outbound/blocos.h"
#include "printing/outbound/skeleton.h"
#include "printing/outbound/transporte.h"

#include "frame/rotinas.h"
#include "frame/u_tavro.h"
#include "platform/format/format_float.h"
#include "platform/report/rdprint.h"
#include "printing/common/registro.h"

namespace {

using namespace tavro::printing;
using namespace tavro::printing::outbound;

constexpr const char* kValor = "###,###,##0.00";
const QString kTag = QStringLiteral("PRG#6721");
const QString kAutorizacao = QStringLiteral("EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32");

const Campo kCabecalho[] = {
    {.linha = 14, .coluna = 2, .campo = "DESCRICAO_NATUREZA_OPERACAO", .corte = 40, .atributo = 64},
    {17, 2, "NOME_CLIENTE", nullptr},
    {17, 148, "DATA_EMISSAO", nullptr},
    {19, 4, "ENDERECO_CLIENTE", nullptr},
    {19, 79, "BAIRRO_CLIENTE", nullptr},
    {19, 124, "CEP_CLIENTE", nullptr},
    {19, 148, "DATA_SAIDA", nullptr},
    {21, 4, "CIDADE_CLIENTE", nullptr},
    {21, 66, "FONE_CLIENTE", nullptr},
    {21, 95, "UF_CLIENTE", nullptr},
};

const Campo kItemProduto[] = {
    {0, 2, "CODIGO_PRODUTO", "#######", 7, Ajuste::Preenche},
    {.linha = 0, .coluna = 12, .campo = "DESCRICAO", .corte = 40},
    {0, 72, "PESO_LIQUIDO", "#####.00", 7, Ajuste::Preenche},
    {.linha = 0, .coluna = 83, .campo = "CODIGO_CLASSIFICACAO", .corte = 4},
    {0, 88, "CODIGO_SITUACAO_TRIBUTARIA", nullptr},
    {.linha = 0, .coluna = 94, .campo = "CODIGO_UNIDADE_MEDIDA", .corte = 3},
    {0, 119, "VALOR_UNITARIO", kValor, 10, Ajuste::Preenche},
    {0, 145, "TOTAL_ITEM", kValor, 10, Ajuste::Preenche},
    {0, 156, "ALIQUOTA_ICMS", "#0.0"},
};
const Campo kQuantidade = {0, 99, "QUANTIDADE", "00#.###", 7, Ajuste::Preenche};
const Campo kDescricaoTexto = {.linha = 0, .coluna = 12, .campo = "DESCRICAO", .corte = 40};
const Campo kTotalTexto = {0, 120, "TOTAL_ITEM", kValor, 10, Ajuste::Preenche};
const MapaItem kItem{kItemProduto, kQuantidade, kDescricaoTexto, kTotalTexto, 3};

const Campo kTotais[] = {
    {42, 12, "BASE_ICMS", kValor},
    {42, 44, "IMPOSTO_ICMS", kValor},
    {42, 138, "TOTAL_PRODUTOS", kValor},
    {44, 80, "DESPESAS_ACESSORIAS", kValor},
    {44, 110, "VALOR_TOTAL_IPI", kValor},
    {44, 138, "VALOR_TOTAL", kValor},
    {47, 2, "RAZAO_SOCIAL_TRANSPORTADORA", nullptr},
    {47, 99, "TIPO_FRETE", nullptr},
    {.linha = 47, .coluna = 102, .campo = "PLACA_VEICULO", .atributo = 32},
    {.linha = 47, .coluna = 128, .campo = "CGC_TRANSPORTADORA", .comoGravado = true},
    {49, 2, "ENDERECO_TRANSPORTADORA", nullptr},
    {49, 82, "CIDADE_TRANSPORTADORA", nullptr},
    {49, 120, "UF_TRANSPORTADORA", nullptr},
    {49, 128, "INSCRICAO_ESTADUAL_TRANSP", nullptr},
    {51, 20, "ESPECIE_VOLUMES", nullptr},
    {51, 116, "PESO_BRUTO", "###.00"},
    {51, 142, "PESO_LIQUIDO", "###.00"},
};
const Campo kObservacoes = {38, 40, "OBSERVACOES", nullptr};
const Campo kMarca = {51, 50, "MARCA", nullptr};
const Pos kZeros[] = {{42, 80}, {42, 110}, {44, 44}};
const CaixasValores kCaixas{kTotais, kZeros, {44, 12}, {51, 12}, kMarca, {52, 30}};

const Asteriscos kAsteriscos[] = {
    {42, 12, "******"}, {42, 44, "******"}, {42, 80, "******"}, {42, 110, "******"}, {42, 138, "******"},
    {44, 12, "******"}, {44, 44, "******"}, {44, 80, "******"}, {44, 110, "******"}, {44, 138, "******"},
    {47, 2, "****************"}, {47, 98, "**"}, {47, 102, "********"}, {47, 128, "********"},
    {49, 2, "****************"}, {49, 82, "****************"}, {49, 120, "***"}, {49, 128, "*********"},
    {51, 12, "***"}, {51, 20, "*****"}, {51, 116, "*******"}, {51, 142, "*******"},
};
const FormaTransporte kTransporte{13, 24, kAsteriscos};

class NotaTolvane {
public:
    explicit NotaTolvane(NotaContexto& c)
        : c(c), tela(c.tela), rd(c.rd), nota(c.nota),
          transporte(rd, kTransporte, [this](int pagina, int paginas) { continua(pagina, paginas); }, [this] { cabecalho(false); })
    {
    }

    void imprime();

private:
    QString numero() const { return FormatFloat(QStringLiteral("000000"), tela.NumeroNota); }
    void cabecalho(bool primeira);
    void canhoto(const QString& rotuloTotal);
    void continua(int pagina, int paginas);
    void caudaExterior();
    void caudaNacional(int paginas);

    NotaContexto& c;
    TF_Nota_Faturada& tela;
    TRDprint& rd;
    const TQuery& nota;
    Transporte transporte;
};

void NotaTolvane::cabecalho(bool primeira)
{
    rd.ImpF(4, 144, numero(), 8);
    rd.Imp(8, 102, QStringLiteral("XX"));
    ImprimeCampos(rd, nota, kCabecalho);
    rd.Imp(14, 49, CodigoOperacao(nota));
    rd.Imp(17, 104, NumeroFiscalCliente(nota));
    rd.Imp(21, 106, InscricaoCliente(nota));
    if (primeira && !tela.Q_Parametros->IsEmpty() && Valor(*tela.Q_Parametros, "UTILIZA_SELO_FISCAL") == 1)
        rd.Imp(22, 10, QStringLiteral("ESTA NF ACOMPANHA SELO FISCAL N. ") + Texto(nota, "SELO_FISCAL"));
}

void NotaTolvane::canhoto(const QString& rotuloTotal)
{
    rd.Imp(63, 63, (QStringLiteral("Cliente: ") + Texto(nota, "NOME_CLIENTE")).left(50));
    rd.Imp(63, 115, rotuloTotal + Mascara(kValor, Valor(nota, "VALOR_TOTAL")));
    rd.ImpF(63, 144, numero(), 8);
    if (!nota.FieldByName(QStringLiteral("FILIAL_LOCAL_ENTREGA"))->IsNull())
        rd.Imp(64, 30, LimpaTextoImpressao((QStringLiteral("Local de Entrega: ") + Texto(nota, "FILIAL_LOCAL_ENTREGA")).left(70)));
}

void NotaTolvane::continua(int pagina, int paginas)
{
    rd.Imp(39, 12, kAutorizacao);
    rd.Imp(52, 2, RotuloFolha(pagina, paginas, true));
    canhoto(QStringLiteral("Valor Total: "));
}

void NotaTolvane::caudaExterior()
{
    const double pedido = Valor(nota, "SEQUENCIAL_PEDIDO");
    rd.Imp(52, 60, NumeroContrato(Valor(nota, "SEQUENCIAL_NOTA_SAIDA"), kTag));
    const QVariant observacao = ObservacaoPedido(pedido, kTag);
    if (!observacao.isNull()) {
        const QString texto = observacao.toString();
        for (int i = 0; i < 7 && (i == 0 || i * 73 < texto.size()); ++i)
            rd.Imp(53 + i, 2, texto.mid(i * 73, 73));
    }
    const QString cotacao = CotacaoPedido(pedido, kTag);
    if (!cotacao.isEmpty())
        rd.Imp(55, 2, cotacao);
}

// The tax summary, then the firm's fixed lines for a service note of category 99 or the guideline
// block with reduction.
void NotaTolvane::caudaNacional(int paginas)
{
    int linha = c.linha;
    if (!tela.Q_Parametros->IsEmpty() && Valor(*tela.Q_Parametros, "PERCENTUAL_BASE") == 0) {
        rd.Imp(53, 2, QStringLiteral("Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota"));
        static const int kColunas[] = {2, 11, 24, 49, 66};
        linha = ResumoFiscal(c, 53, kColunas, 22);
    }
    if (Texto(nota, "ESPECIE") == QLatin1String("NS") && Valor(nota, "CATEGORIA_PEDIDO_NOTA") == 99) {
        for (const QString& texto : TextosLayout(QStringLiteral("tolvane"), 3))
            rd.Imp(++linha, 2, texto);
        return;
    }
    PautaComReducao(c, linha == 55 ? 56 : 55, paginas <= 1 ? 60 : 59, kTag);
}

void NotaTolvane::imprime()
{
    const double sequencial = Valor(nota, "SEQUENCIAL_NOTA_SAIDA");
    cabecalho(true);
    const QStringList ncm = ClassificacoesNcm(ItensNcm::Saida, sequencial, "/*" + kTag + "*/");

    AbreItens(tela, tela.Q_Item_Nota_Frig, sequencial);
    TQuery& itens = *tela.Q_Item_Nota;
    transporte.Prepara(LinhasDaBanda(itens));
    const int paginas = transporte.Paginas();
    for (itens.First(); !itens.Eof(); itens.Next())
        ImprimeItem(rd, transporte, itens, kItem);

    // The NCM line, the ICMS observations and the order's body observation.
    rd.Imp(transporte.Linha() + 1, 2, LinhaNcm(ncm));
    c.linha = 37;
    AbreObservacoes(tela, sequencial);
    for (tela.Q_Observacao->First(); !tela.Q_Observacao->Eof(); tela.Q_Observacao->Next())
        c.ImprimeDescricaoLonga(Texto(*tela.Q_Observacao, "OBSERVACAO"), 143, 3, false);
    const QStringList corpoPedido = CorpoPedido(sequencial, 85, kTag);
    if (!corpoPedido.isEmpty()) {
        c.linha = 39;
        for (const QString& texto : corpoPedido)
            c.ImprimeDescricaoLonga(texto, 143, 3, false);
    }
    if (paginas > 1)
        rd.Imp(39, 88, kAutorizacao);

    // Value boxes, carrier and volumes.
    AbreParametrosFrete(tela, sequencial);
    if (!nota.FieldByName(QStringLiteral("OBSERVACOES"))->IsNull())
        ImprimeCampos(rd, nota, {&kObservacoes, 1});
    ImprimeCaixasValores(c, kCaixas);

    // The tail by the client's state.
    if (Texto(nota, "UF_CLIENTE").isEmpty())
        caudaExterior();
    else
        caudaNacional(paginas);
    if (paginas > 1)
        rd.Imp(52, 2, RotuloFolha(paginas, paginas, false));
    static const int kColunasNcm[] = {2, 18, 34, 50};
    GradeNcm(rd, ncm, {60, 61}, kColunasNcm);
    canhoto(QStringLiteral("Total: "));
}

}  // namespace

void impressao_nota_saida_tolvane(TF_Nota_Faturada** referencia)
{
    PerfilNota perfil;
    perfil.pagina = {66, 166, Seis, S20cpp, true};
    perfil.escolha = Escolha::Setup;
    perfil.portaFaturamento = true;
    perfil.botaoImprimir = false;
    perfil.tagPorta = kTag;
    perfil.numeracao = Numeracao::PropriaNota;
    perfil.limiteCorpo = 0;
    perfil.registro = Registro::Proprio;
    perfil.tag = kTag;
    perfil.serie = VarianteSerie::Estrita;
    perfil.registraSempre = true;
    ImprimeNotas(referencia, perfil, [](NotaContexto& c) { NotaTolvane(c).imprime(); });
}
