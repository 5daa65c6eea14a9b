// Pradelo's outbound form: every note of the run in one report on RDprint3 (66 x 166 at 12
// characters per inch) after the setup, from the layout's own print query (the note's rural
// property as the address, the load's driver beside the carrier). A note not yet printed takes the
// next number of its company, stored with its titles before its body is built, so the installments
// (times their index's value on the issue date) come by that number; the body is carried over at 16
// body lines (15 once carried in); the firm's declaration closes every note; once the pages went
// out the note is marked printed and the number stamped on its order's product account entries.

#include "printing/outbound/blocos.h"
#include "printing/common/pradelo.h"
#include "printing/outbound/layouts.h"
#include "printing/outbound/skeleton.h"
#include "printing/outbound/transporte.h"

#include "frame/rotinas.h"
#include "frame/u_tavro.h"
#include "platform/report/rdprint.h"
#include "printing/common/textos.h"

#include <vector>

namespace {

using namespace tavro::printing;
using namespace tavro::printing::outbound;
namespace forma = tavro::printing::formularios::pradelo;

const QString kTag = QStringLiteral("PRG #6467");

// The print query up to its note filter, with the order's key the run's recording reads (a NULL
// joined with || gives the rest, as the original database did).
const QStringList kNotas = {
    QStringLiteral("SELECT /*PRG #6467*/ N.SEQUENCIAL_NOTA_SAIDA,"),
    QStringLiteral("N.NOTA_SAIDA,"),
    QStringLiteral("N.SITUACAO,"),
    QStringLiteral("P.CODIGO_EMPRESA,"),
    QStringLiteral("P.SEQUENCIAL_PEDIDO,"),
    QStringLiteral("N.DATA_SAIDA,"),
    QStringLiteral("N.DATA_EMISSAO,"),
    QStringLiteral("N.TOTAL_PRODUTOS,"),
    QStringLiteral("N.VALOR_TOTAL,"),
    QStringLiteral("N.OBSERVACOES,"),
    QStringLiteral("N.DESCONTO,"),
    QStringLiteral("N.FRETE,"),
    QStringLiteral("N.DESPESAS_ACESSORIAS,"),
    QStringLiteral("N.OBSERVACOES_CORPO,"),
    QStringLiteral("N.OBSERVACOES_ADICIONAIS,"),
    QStringLiteral("N.QUANTIDADE_VOLUMES,"),
    QStringLiteral("N.ESPECIE_VOLUMES,"),
    QStringLiteral("N.MARCA,"),
    QStringLiteral("DECODE(N.TIPO_FRETE, 'C','1','2') TIPO_FRETE,"),
    QStringLiteral("N.PESO_BRUTO,"),
    QStringLiteral("N.PESO_LIQUIDO,"),
    QStringLiteral("C.RAZAO_SOCIAL  RAZAO_SOCIAL_CLIENTE,"),
    QStringLiteral(
        "DECODE(PR.ID_PROPRIEDADE_RURAL,NULL,CONCAT(C.ENDERECO, ' ', C.NUMERO),CONCAT(PR.NOME, '-', PR.ENDERECO)) ENDERECO_CLIENTE,"),
    QStringLiteral("DECODE(PR.ID_PROPRIEDADE_RURAL,NULL,C.BAIRRO,' ') BAIRRO_CLIENTE,"),
    QStringLiteral("C.CGC    CGC_CLIENTE,"),
    QStringLiteral("DECODE(PR.ID_PROPRIEDADE_RURAL,NULL,C.INSCRICAO_ESTADUAL,PR.INSCRICAO_ESTADUAL) INSCRICAO_ESTADUAL_CLIENTE,"),
    QStringLiteral("DECODE(PR.ID_PROPRIEDADE_RURAL,NULL,C.FONE,PR.FONE) FONE_CLIENTE,"),
    QStringLiteral("DECODE(PR.ID_PROPRIEDADE_RURAL,NULL,C.CIDADE,PR.CIDADE) CIDADE_CLIENTE,"),
    QStringLiteral("DECODE(PR.ID_PROPRIEDADE_RURAL,NULL,C.CEP,PR.CEP) CEP_CLIENTE,"),
    QStringLiteral("C.TIPO_PESSOA,"),
    QStringLiteral("DECODE(PR.ID_PROPRIEDADE_RURAL,NULL,C.UF,PR.UF) UF_CLIENTE,"),
    QStringLiteral("C.SUFRAMA,"),
    QStringLiteral("T.SEQUENCIAL_TRANSPORTADORA,"),
    QStringLiteral(
        "(CASE WHEN (T.SEQUENCIAL_TRANSPORTADORA IS NULL) THEN 'O PROPRIO' ELSE T.RAZAO_SOCIAL END) RAZAO_SOCIAL_TRANSPORTADORA,"),
    QStringLiteral(" DECODE(R.NOME_MOTORISTA, NULL, F.NOME, R.NOME_MOTORISTA) NOME_MOTORISTA,"),
    QStringLiteral(" CONCAT((CASE WHEN (T.SEQUENCIAL_TRANSPORTADORA IS NULL) THEN 'O PROPRIO' ELSE T.RAZAO_SOCIAL END), ' - ', "
                   "DECODE(R.NOME_MOTORISTA, NULL, F.NOME, R.NOME_MOTORISTA)) TRANSPORTATORA_E_MOTORISTA,"),
    QStringLiteral("CONCAT(T.ENDERECO, ' ', T.NUMERO) ENDERECO_TRANSPORTADORA,"),
    QStringLiteral("T.BAIRRO  BAIRRO_TRANSPORTADORA,"),
    QStringLiteral("T.CIDADE CIDADE_TRANSPORTADORA,"),
    QStringLiteral("T.UF UF_TRANSPORTADORA,"),
    QStringLiteral("T.CGC CGC_TRANSPORTADORA,"),
    QStringLiteral("T.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP,"),
    QStringLiteral("P.PEDIDO_CLIENTE,"),
    QStringLiteral("P.OBSERVACAO_NOTA,"),
    QStringLiteral("P.DESCONTO_ESPECIAL,"),
    QStringLiteral("P.NUMERO_PEDIDO,"),
    QStringLiteral("R.PLACA_VEICULO,"),
    QStringLiteral("TAVRO_VEN.CODIGO_NATUREZA(N.SEQUENCIAL_NOTA_SAIDA) CODIGO_NATUREZA_OPERACAO,"),
    QStringLiteral("TAVRO_VEN.DESCRICAO_NATUREZA(N.SEQUENCIAL_NOTA_SAIDA) DESCRICAO_NATUREZA_OPERACAO,"),
    QStringLiteral("TAVRO_FIS.ALIQUOTA_ICMS(N.SEQUENCIAL_NOTA_SAIDA) ALIQUOTA_ICMS,"),
    QStringLiteral("TAVRO_FIS.BASE_ICMS(N.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS,"),
    QStringLiteral("TAVRO_FIS.VALOR_ICMS(N.SEQUENCIAL_NOTA_SAIDA) IMPOSTO_ICMS,"),
    QStringLiteral("TAVRO_FIS.VALOR_IPI(N.SEQUENCIAL_NOTA_SAIDA) VALOR_TOTAL_IPI"),
    QStringLiteral("FROM TAVRO_MAT.NOTA_SAIDA N"),
    QStringLiteral("     JOIN TAVRO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE"),
    QStringLiteral("     LEFT JOIN TAVRO_COOP.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = N.ID_PROPRIEDADE_RURAL"),
    QStringLiteral("     LEFT JOIN TAVRO_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = N.SEQUENCIAL_TRANSPORTADORA"),
    QStringLiteral(
        "     JOIN TAVRO_VEN.ITEM_ROMANEIO I ON I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA AND I.TIPO_ITEM IN ('GE','EX')"),
    QStringLiteral("     JOIN TAVRO_VEN.PEDIDO P ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"),
    QStringLiteral("     JOIN TAVRO_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO"),
    QStringLiteral("     LEFT JOIN TAVRO_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA"),
    QStringLiteral("WHERE 1 = 1"),
};

// The multiplier of the installments: 1 for the index "REAL" or a note whose titles have no index,
// else the index's value on the note's issue date.
double fatorIndice(const TQuery& nota)
{
    auto q = NovaQuery(
        {QStringLiteral("SELECT /*PRG #6467*/ tavro_fin.valor_indice( t.codigo_indice, :p_data_base) valor_indice,"),
         QStringLiteral("       i.descricao"), QStringLiteral("  FROM tavro_fin.titulo_receber t,"),
         QStringLiteral("       tavro_mat.nota_saida n,"), QStringLiteral("       tavro_ven.pedido p,"),
         QStringLiteral("       tavro_fin.indice i,"), QStringLiteral("       tavro_fin.relacionamento_titulo_receber r"),
         QStringLiteral(" WHERE t.sequencial_titulo_receber = r.sequencial_titulo_receber"),
         QStringLiteral("   AND r.sequencial_pedido         = p.sequencial_pedido"),
         QStringLiteral("   AND p.sequencial_pedido         = n.sequencial_pedido"),
         QStringLiteral("   AND t.codigo_indice             = i.codigo_indice"),
         QStringLiteral("   AND n.sequencial_nota_saida     = :p_sequencial_nota_saida")});
    q->ParamByName(QStringLiteral("p_data_base")).SetAsDateTime(nota.FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime());
    q->ParamByName(QStringLiteral("p_sequencial_nota_saida")).SetAsFloat(Valor(nota, "SEQUENCIAL_NOTA_SAIDA"));
    q->Open();
    if (q->IsEmpty() || Texto(*q, "DESCRICAO").toUpper() == QLatin1String("REAL"))
        return 1;
    return Valor(*q, "VALOR_INDICE");
}

constexpr auto kAsteriscos = forma::Asteriscos("**");
const FormaTransporte kForma{16, 20, kAsteriscos, 28, 1, PaginaTrazida::UmaMenos, nullptr, nullptr, 21, 2};

const Campo kCabecalho[] = {
    {7, 2, "DESCRICAO_NATUREZA_OPERACAO", nullptr},
    {7, 34, "CODIGO_NATUREZA_OPERACAO", nullptr},
    {10, 2, "RAZAO_SOCIAL_CLIENTE", nullptr},
    {10, 87, "DATA_EMISSAO", nullptr},
    {12, 2, "ENDERECO_CLIENTE", nullptr},
    {12, 48, "BAIRRO_CLIENTE", nullptr},
    {12, 73, "CEP_CLIENTE", nullptr},
    {.linha = 12, .coluna = 87, .campo = "DATA_SAIDA", .corte = 10},
    {14, 2, "CIDADE_CLIENTE", nullptr},
    {14, 60, "UF_CLIENTE", nullptr},
    {14, 64, "INSCRICAO_ESTADUAL_CLIENTE", nullptr},
};

const Campo kItem[] = {
    {0, 2, "CODIGO_PRODUTO", nullptr},
    {0, 48, "CODIGO_SITUACAO_TRIBUTARIA", nullptr},
    {0, 52, "CODIGO_UNIDADE_MEDIDA", nullptr},
    {0, 55, "QUANTIDADE", ",0.00", 6, Ajuste::Direita},
    {0, 65, "VALOR_UNITARIO", "#,##0.000000", 12, Ajuste::Direita},
    {0, 79, "VALOR_TOTAL_PRODUTO", "##,###,##0.00#", 14, Ajuste::Direita},
};

// The values and the carrier.
const Campo kValores[] = {
    {42, 3, "BASE_ICMS", kValor},       {42, 22, "IMPOSTO_ICMS", kValor},
    {42, 82, "TOTAL_PRODUTOS", kValor}, {44, 3, "FRETE", kValor},
    {44, 82, "VALOR_TOTAL", kValor},    {.linha = 47, .coluna = 4, .campo = "TRANSPORTATORA_E_MOTORISTA", .atributo = 64},
    {47, 58, "TIPO_FRETE", nullptr},    {47, 60, "PLACA_VEICULO", nullptr},
};
// The volumes and weights.
const Campo kVolumes[] = {
    {51, 10, "QUANTIDADE_VOLUMES", nullptr},
    {51, 20, "ESPECIE_VOLUMES", nullptr},
    {51, 72, "PESO_BRUTO", "#,##0.000", 9, Ajuste::Direita},
    {51, 85, "PESO_LIQUIDO", "#,##0.000", 9, Ajuste::Direita},
};

const std::vector<Campo> kFecho = Junta({kValores, forma::kEndereco, kVolumes});

// The declaration on packaging and the return of empty packages, up to its 400th character.
QString declaracao(const QString& pontoDevolucao)
{
    return QStringLiteral("Declaramos que o(s) produto(s) está(ao) adequadamente embalado(s) e acondicionado(s) para suportar ") +
           QStringLiteral("os riscos de carregamento, transporte, descarga e transbordo conf. Legislação em vigor.") +
           QStringLiteral("Siga as instruções contidas no rotulo e bula. LOCAL DE DEVOLUCAO DE EMBALAGEM VAZIA:") +
           pontoDevolucao;
}

void corpo(NotaContexto& ctx, const QStringList& textos)
{
    TF_Nota_Faturada& tela = ctx.tela;
    TRDprint& rd = ctx.rd;
    const TQuery& nota = ctx.nota;
    const double sequencial = Valor(nota, "SEQUENCIAL_NOTA_SAIDA");
    const QString cgc = Texto(nota, "CGC_CLIENTE");
    const QString documento = Texto(nota, "TIPO_PESSOA") == QLatin1String("J") ? MascaraCnpj(cgc) : MascaraCpf(cgc);
    const QString pedido = QStringLiteral("Nr. Pedido: ") + Texto(nota, "NUMERO_PEDIDO");

    // The rows and the lines each takes: one, one more for a product observation, one more again
    // when it is longer than 55 characters.
    TQuery& itens = *tela.Q_Item_Pedido;
    itens.Close();
    itens.ParamByName(QStringLiteral("SEQ_NOTA")).SetAsFloat(sequencial);
    itens.Open();
    auto produto = [&] { return Valor(itens, "ID_ITEM_SAIDA_PRODUTO") != 0; };
    std::vector<double> valores;
    std::vector<int> linhas;
    for (itens.First(); !itens.Eof(); itens.Next()) {
        const QString observacao = Texto(itens, "OBSERVACAO_PRODUTO");
        valores.push_back(produto() ? Valor(itens, "VALOR_TOTAL_PRODUTO") : 0.0);
        linhas.push_back(1 + (observacao.isEmpty() ? 0 : 1) + (observacao.size() > 55 ? 1 : 0));
    }

    auto cabecalho = [&] {
        rd.Imp(2, 63, QStringLiteral("XX"));
        ImprimeCampos(rd, nota, kCabecalho);
        rd.Imp(10, 64, documento);
    };
    cabecalho();

    // The first four installments, times the index factor.
    TQuery& titulos = *tela.Q_TituloNota;
    titulos.Close();
    titulos.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).SetAsFloat(sequencial);
    titulos.Open();
    const double fator = fatorIndice(nota);
    struct Par {
        int numero, vencimento, valor, largura;
    };
    const Par pares[] = {{2, 17, 31, 15}, {50, 65, 78, 21}};  // the first two titles on the left, the next two on the right
    int k = 0;
    for (titulos.First(); !titulos.Eof() && k < 4; titulos.Next(), ++k) {
        const int linha = 17 + k % 2;
        const Par& p = pares[k / 2];
        rd.Imp(linha, p.numero, Texto(titulos, "NUMERO_TITULO"));
        rd.Imp(linha, p.vencimento, Texto(titulos, "VENCIMENTO"));
        rd.Imp(linha, p.valor, AlinhaDireita(Mascara(kValor, Valor(titulos, "VALOR_PARCELA") * fator), p.largura));
    }
    titulos.Close();

    // Items, carried over; a row of key 0 takes its line and prints nothing.
    Transporte transporte(
        rd, kForma,
        [&](int, int) {
            rd.Imp(39, 8, pedido);
            rd.Imp(40, 78, textos.value(0));
        },
        cabecalho);
    transporte.Prepara(valores, linhas);
    std::size_t i = 0;
    for (itens.First(); !itens.Eof(); itens.Next(), ++i) {
        transporte.Passo(linhas[i]);
        if (!produto())
            continue;
        const int l = transporte.Linha();
        ImprimeCampos(rd, itens, kItem, l);
        rd.ImpF(
            l, 8,
            LimpaTextoImpressao(Texto(itens, "NOME_PRODUTO").left(25) + QLatin1Char('/') + Texto(itens, "NOME_LINHA").left(20)),
            64);
        const TField* aliquota = itens.FieldByName(QStringLiteral("ALIQUOTA_ICMS"));
        rd.Imp(l, 92, AlinhaDireita(aliquota->IsNull() ? Mascara("##%", 0) : Mascara("0%", aliquota->AsFloat()), 5));
        const QString observacao = Texto(itens, "OBSERVACAO_PRODUTO");
        for (const QString& parte : {observacao.left(55), observacao.mid(55, 120)}) {
            if (parte.isEmpty())
                continue;
            transporte.Continua();
            rd.ImpF(transporte.Linha(), 7, LimpaTextoImpressao(parte), 64);
        }
        transporte.Soma(Valor(itens, "VALOR_TOTAL_PRODUTO"));
    }

    // Observation rows from line 34, then the closing map and the declaration.
    TQuery& obs = *tela.Q_Obs_Pradelo;
    obs.Close();
    obs.ParamByName(QStringLiteral("SEQ_NOTA")).SetAsFloat(sequencial);
    obs.Open();
    int linhaObs = 33;
    for (obs.First(); !obs.Eof(); obs.Next())
        rd.Imp(++linhaObs, 2, LimpaTextoImpressao(JuntaLinhas(Texto(obs, "OBSERVACAO"))));
    obs.Close();
    rd.Imp(39, 8, pedido);
    rd.Imp(40, 78, textos.value(0));
    ImprimeCampos(rd, nota, kFecho);
    for (const Pos p : {Pos{42, 50}, Pos{42, 70}, Pos{44, 22}, Pos{44, 50}, Pos{44, 70}})
        rd.Imp(p.linha, p.coluna, QStringLiteral("0,00"));
    rd.Imp(47, 75, DocumentoTransportadora(nota, kTag));
    rd.Imp(54, 10, LimpaTextoImpressao(JuntaLinhas(Texto(nota, "OBSERVACAO_NOTA"))));
    const QString texto = declaracao(textos.value(1)).left(400);
    for (int f = 0; f < 7; ++f)
        rd.ImpF(53 + f, 2, LimpaTextoImpressao(texto.mid(f * 60, 60)), 64);
}

// Block A (the note's own or sequence number) or B (the user's counter: series 'U'), the number on
// the product account entries of the order's lots, and the order's print date.
void registra(const NotaRegistrada& n)
{
    QStringList linhas{QStringLiteral("BEGIN"), QStringLiteral("UPDATE /*PRG #6467*/ TAVRO_MAT.NOTA_SAIDA ")};
    if (n.informado)
        linhas << QStringLiteral("   SET SITUACAO = 'I' ,") << QStringLiteral("       SERIE = 'U' ");
    else
        linhas << QStringLiteral("   SET SITUACAO = 'I' ");
    linhas << QStringLiteral(" WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida; ")
           << QStringLiteral("    UPDATE /*PRG #6467*/ tavro_ven.conta_corrente_produto")
           << QStringLiteral("       SET documento = CAST(TRUNC(CAST(:nota_saida AS numeric)) AS varchar)")
           << QStringLiteral("     WHERE sequencial_conta_corrente IN (")
           << QStringLiteral(" SELECT /*PRG #6467*/ l.sequencial_conta_corrente")
           << QStringLiteral("   FROM tavro_ven.item_pedido_lote l, ") << QStringLiteral("        tavro_ven.item_pedido i,")
           << QStringLiteral("        tavro_mat.nota_saida n")
           << QStringLiteral("  WHERE l.sequencial_item_pedido = i.sequencial_item_pedido ")
           << QStringLiteral("    AND i.sequencial_pedido      = n.sequencial_pedido")
           << QStringLiteral("    AND n.sequencial_nota_saida  = :sequencial_nota_saida  );");
    // A note numbered in this run: the order's print date, as the host's update block stamps it.
    if (n.numerada)
        linhas << QStringLiteral("  UPDATE TAVRO_VEN.PEDIDO SET DATA_IMPRESSAO_NOTA = LOCALTIMESTAMP(0)")
               << QStringLiteral("   WHERE SEQUENCIAL_PEDIDO = :sequencial_pedido;");
    linhas << QStringLiteral("END;");
    auto q = NovaQuery(linhas);
    q->ParamByName(QStringLiteral("sequencial_nota_saida")).SetAsFloat(n.sequencial);
    q->ParamByName(QStringLiteral("nota_saida")).SetAsFloat(n.numero);
    if (n.numerada)
        q->ParamByName(QStringLiteral("sequencial_pedido")).SetAsFloat(n.pedido);
    q->ExecSQL();
}

}  // namespace

void impressao_nota_saida_pradelo(TF_Nota_Faturada** tela)
{
    const QStringList textos = TextosLayout(QStringLiteral("pradelo"), 2);
    const auto seleciona = [](TF_Nota_Faturada& t) { SelecionaNotasProprias(t, kNotas, QStringLiteral("N")); };
    OpcoesRelatorioUnico opcoes{.rd = (*tela)->RDprint3,
                                .pagina = {.linhas = 66, .colunas = 166, .fonte = S12cpp},
                                .escolha = Escolha::Setup,
                                .registro = Registro::Nota,
                                .ajustaNumero = SeisDigitos,
                                .seleciona = seleciona,
                                .contador = true,
                                .registroProprio = registra,
                                .guardaNaPrevia = true};
    CicloRelatorioUnico(tela, opcoes, [&textos](NotaContexto& c) { corpo(c, textos); });
}
