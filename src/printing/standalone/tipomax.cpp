// Tipomax's standalone note: 88 x 166 at eight lines and 12 characters per inch, the print dialog
// first and always the preview, products from line 26 (12 a page) and services from line 42 (13 a
// pass), both carried over, each area with the note's discount rows; the payment condition with
// six instalments, the observations and the tax observations of the note's natures of operation.

#include "printing/standalone/corrida_avulsas.h"
#include "printing/standalone/layouts.h"

#include "frame/rotinas.h"
#include "frame/u_tavro.h"
#include "platform/core/exceptions.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/format/format_float.h"
#include "platform/report/rdprint.h"
#include "printing/common/registro.h"

namespace {

using namespace tavro::printing;
using namespace tavro::printing::standalone;

// Attribute for the long observation texts only; the other fields of this form print without one.
constexpr int kCpp12 = 32;

// The items of a kind and, when the note has one, the note's discounts (TIPO 'D') after them.
QStringList SqlItens(const char* tipo)
{
    // Products and services share one statement with two differences: for products the description
    // loses its leading blanks and the unit price becomes zero when the unit is '0', while
    // services keep both as stored.
    const bool produtos = QLatin1String(tipo) == QLatin1String("P");
    // The second half matches the first by position, so a column added to one needs its
    // counterpart in the other. A discount row carries its percentage in VALOR_UNITARIO and its
    // amount in VALOR_TOTAL. ORDEM 2 puts it after the items. The join to the items means
    // discounts come only when the note has an item of this kind, so an empty result means no such
    // items; DISTINCT undoes the repetition per item. A discount type outside the four listed gets
    // a null description.
    return {
        QStringLiteral("SELECT V.* FROM ("),
        QStringLiteral(" SELECT 1 ORDEM, NS.ID_ITEM_NOTA_SERVICO CHAVE, 'I' TIPO, NS.CODIGO_PRODUTO,"),
        produtos ? QStringLiteral("        LTRIM(NS.DESCRICAO) DESCRICAO,") : QStringLiteral("        NS.DESCRICAO,"),
        QStringLiteral("        CASE WHEN NS.CODIGO_UNIDADE_MEDIDA = '0' THEN 0 ELSE NS.QUANTIDADE END QUANTIDADE, NS.PESO,"),
        produtos ? QStringLiteral(
                       "        (CASE WHEN (NS.CODIGO_UNIDADE_MEDIDA <> '0') THEN NS.VALOR_UNITARIO ELSE 0 END) VALOR_UNITARIO,")
                 : QStringLiteral("        NS.VALOR_UNITARIO VALOR_UNITARIO,"),
        QStringLiteral("        NS.VALOR_TOTAL, NS.INSS, NS.IRRF, NS.ISS, NS.IPI, NS.ICMS,"),
        QStringLiteral("        NS.CODIGO_SITUACAO_TRIBUTARIA, NS.CODIGO_UNIDADE_MEDIDA"),
        QStringLiteral("   FROM TAVRO_MAT.ITEM_NOTA_SERVICO NS"),
        QStringLiteral("  WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA AND NS.TIPO = :TIPO"),
        QStringLiteral(" UNION ALL"),
        QStringLiteral(" SELECT DISTINCT 2, 0, 'D', CAST(NULL AS NUMERIC),"),
        QStringLiteral("        CASE D.TIPO WHEN 'PR' THEN 'DESCONTO PROMOCIONAL' WHEN 'ES' THEN '(#) DESCONTO ESPECIAL'"),
        QStringLiteral("             WHEN 'CO' THEN 'DESCONTO CONCEDIDO' WHEN 'TR' THEN 'DESCONTO PROMOCIONAL **' END,"),
        QStringLiteral("        0, 0, D.PERCENTUAL, D.VALOR, 0, 0, 0, 0, 0, CAST(NULL AS VARCHAR), CAST(NULL AS VARCHAR)"),
        QStringLiteral("   FROM TAVRO_MAT.NOTA_SAIDA_DESCONTO D, TAVRO_MAT.ITEM_NOTA_SERVICO I"),
        QStringLiteral("  WHERE D.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA"),
        QStringLiteral("    AND D.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA AND I.TIPO = :TIPO"),
        QStringLiteral(") V ORDER BY V.ORDEM, V.CHAVE, V.DESCRICAO, V.VALOR_TOTAL"),
    };
}

// The order matters because ImprimePagamento stops after six rows: those printed are the ones due
// first.
const QStringList kTitulos = {
    QStringLiteral("SELECT T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, T.DATA_VENCIMENTO, T.VALOR"),
    QStringLiteral("  FROM TAVRO_FIN.RELACIONAMENTO_TITULO_RECEBER R, TAVRO_FIN.TITULO_RECEBER T"),
    QStringLiteral(" WHERE T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER"),
    QStringLiteral("   AND R.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA"),
    QStringLiteral(" ORDER BY T.DATA_VENCIMENTO, T.NUMERO_TITULO"),
};
// Every ICMS-group text of the note's order category, for a note with an item.
const QStringList kObservacoesGrupo = {
    QStringLiteral("SELECT DISTINCT IG.OBSERVACAO OBSERVACAO"),
    QStringLiteral("  FROM TAVRO_VEN.ITEM_GRUPO_ICMS IG, TAVRO_MAT.ITEM_NOTA_SERVICO I, TAVRO_MAT.NOTA_SAIDA N"),
    QStringLiteral(" WHERE N.SEQUENCIAL_CATEGORIA_PEDIDO = IG.SEQUENCIAL_CATEGORIA_PEDIDO"),
    QStringLiteral("   AND N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA"),
    QStringLiteral("   AND N.SEQUENCIAL_NOTA_SAIDA = :Sequencial"),
    QStringLiteral(" ORDER BY 1"),
};
// Several tax rows of a note can lead to the same text; DISTINCT keeps one row for each pair of
// nature and text, and the ordering makes repeated printings come out alike.
const QStringList kObservacoesImposto = {
    QStringLiteral("SELECT DISTINCT O.SEQUENCIAL_NATUREZA_OPERACAO, O.OBSERVACAO"),
    QStringLiteral("  FROM TAVRO_MAT.OBSERVACAO_IMPOSTO O, TAVRO_FIS.TRIBUTACAO_SAIDA TRIB"),
    QStringLiteral(" WHERE O.SEQUENCIAL_NATUREZA_OPERACAO = TRIB.CODIGO_NATUREZA_OPERACAO"),
    QStringLiteral("   AND O.CODIGO_TIPO_IMPOSTO = TRIB.CODIGO_TIPO_IMPOSTO"),
    QStringLiteral("   AND TRIB.SEQUENCIAL_NOTA_SAIDA = :Sequencial"),
    QStringLiteral(" ORDER BY 1, 2"),
};

// Printed on every sheet. The operation code at column 33 repeats the one Cabecalho puts before
// the description, which is cut at 30 characters so that it ends before this field.
const Campo kCabecalho[] = {
    {11, 33, "CODIGO_NATUREZA_OPERACAO", nullptr},
    {14, 2, "NOME_CLIENTE", nullptr},
    {14, 86, "DATA_EMISSAO", nullptr},
    {16, 2, "ENDERECO_CLIENTE", nullptr},
    {16, 49, "BAIRRO_CLIENTE", nullptr},
    {16, 73, "CEP_CLIENTE", nullptr},
    {16, 86, "DATA_SAIDA", nullptr},
    {18, 2, "CIDADE_CLIENTE", nullptr},
    {18, 45, "FONE_CLIENTE", nullptr},
    {18, 59, "UF_CLIENTE", nullptr},
};
// Each column holds two instalments, one above the other. A value starts 8 columns after its date
// and is 13 wide, so the first ends at column 48, before the next date at 51.
constexpr int kColunasVencimento[] = {28, 51, 74};

// The line is relative, 0 being the item's own line. The columns start at 57 to leave room for the
// description, 45 characters from column 8.
const Campo kProduto[] = {
    {0, 57, "CODIGO_SITUACAO_TRIBUTARIA", nullptr},
    {.linha = 0, .coluna = 62, .campo = "CODIGO_UNIDADE_MEDIDA", .corte = 3},
    {0, 65, "QUANTIDADE", "00#.###", 7, Ajuste::Direita},
    {0, 74, "VALOR_UNITARIO", "###,##0.0000", 10, Ajuste::Direita},
    {0, 84, "VALOR_TOTAL", kValor, 10, Ajuste::Direita},
    {0, 95, "ICMS", "#0", 2, Ajuste::Direita},
};
// Kept apart from the other product fields because ImprimeProduto takes the code as an argument of
// its own.
const Campo kCodigo = {0, 1, "CODIGO_PRODUTO", "######", 6, Ajuste::Direita};
// For a discount row, VALOR_UNITARIO holds the percentage, hence the percent mask. The columns are
// those of the product's price and total, so the amounts line up.
const Campo kDescontoProduto[] = {
    {0, 74, "VALOR_UNITARIO", "##0.00%", 10, Ajuste::Direita},
    {0, 84, "VALOR_TOTAL", kValor, 10, Ajuste::Direita},
};
// Services have their own columns, further left than those of the products: the description ends
// at column 49 and the quantity starts at 50.
const Campo kServico[] = {
    {0, 50, "QUANTIDADE", "00#.###", 7, Ajuste::Direita},
    {0, 65, "VALOR_UNITARIO", "###,##0.0000", 10, Ajuste::Direita},
    {0, 74, "VALOR_TOTAL", kValor, 10, Ajuste::Direita},
};
// The same columns as the service's price and total, so that a discount lines up beneath them.
const Campo kDescontoServico[] = {
    {0, 65, "VALOR_UNITARIO", "##0.00%", 10, Ajuste::Direita},
    {0, 74, "VALOR_TOTAL", kValor, 10, Ajuste::Direita},
};

DuasAreas Areas()
{
    DuasAreas d{26, 26, 42, 12, 13, 12};
    d.larguraProduto = 45;
    d.larguraProdutoSeguinte = 45;
    d.pedacosProduto = 5;
    d.colunaProduto = 8;
    d.larguraServico = 45;
    d.colunaServico = 5;
    d.colunaSegueProduto = 2;
    d.colunaSegueServico = 2;
    d.retido = false;
    d.semAcentos = true;
    return d;
}

// The fields of a page the note goes on from.
const TextoFixo kAsteriscos[] = {
    {58, 8, "******"},
    {58, 24, "******"},
    {58, 50, "******"},
    {58, 70, "******"},
    {58, 82, "******"},
    {60, 8, "******"},
    {60, 24, "******"},
    {60, 50, "******"},
    {60, 70, "******"},
    {60, 82, "******"},
    {63, 4, "****************"},
    {63, 56, "*"},
    {63, 60, "********"},
    {63, 75, "********"},
    {65, 4, "****************"},
    {65, 48, "****************"},
    {65, 70, "**"},
    {65, 75, "*********"},
    {67, 10, "***"},
    {67, 20, "*****"},
    {67, 72, "*******"},
    {67, 85, "*******"},
};
// Printed only when the note has services. The lines are those of the ISS and the services total
// that Imprime prints on the last sheet.
const TextoFixo kAsteriscosServicos[] = {{48, 86, "******"}, {53, 86, "******"}};

// No width is given for the amounts, unlike in the item lists, so they are not padded to line up
// on the right.
const Campo kTotais[] = {
    {58, 8, "BASE_ICMS", kValor},
    {58, 24, "IMPOSTO_ICMS", kValor},
    {60, 8, "FRETE", kValor},
    {60, 50, "DESPESAS_ACESSORIAS", kValor},
    {60, 70, "VALOR_TOTAL_IPI", kValor},
    {60, 82, "VALOR_TOTAL", kValor},
    {63, 4, "RAZAO_SOCIAL_TRANSPORTADORA", nullptr},
    {63, 56, "TIPO_FRETE", nullptr},
    {63, 60, "PLACA_VEICULO", nullptr},
    {.linha = 63, .coluna = 75, .campo = "CGC_TRANSPORTADORA", .comoGravado = true},
    {65, 4, "ENDERECO_TRANSPORTADORA", nullptr},
    {65, 48, "CIDADE_TRANSPORTADORA", nullptr},
    {65, 70, "UF_TRANSPORTADORA", nullptr},
    {65, 75, "INSCRICAO_ESTADUAL_TRANSP", nullptr},
    {67, 10, "QUANTIDADE_VOLUMES", nullptr},
    {67, 20, "ESPECIE_VOLUMES", nullptr},
    {67, 72, "PESO_BRUTO", "###.000"},
    {67, 85, "PESO_LIQUIDO", "###.000"},
};
const TextoFixo kZeros[] = {{58, 50, "0,00"}, {58, 70, "0,00"}, {60, 24, "0,00"}};

// Opens the items already on the first row; the caller owns the query and keeps it for as long as
// the body and its callbacks read from it.
std::unique_ptr<TQuery> AbreItens(const NotaAvulsa& n, const char* tipo)
{
    auto q = NovaQuery(SqlItens(tipo));
    // Each parameter appears in both halves of the union and is set once, by name.
    q->ParamByName(QStringLiteral("SEQ_NOTA")).SetAsFloat(Valor(n.nota, "SEQUENCIAL_NOTA_SAIDA"));
    q->ParamByName(QStringLiteral("TIPO")).SetAsString(QString::fromLatin1(tipo));
    q->Open();
    q->First();
    return q;
}

QString Direita(const QString& texto, int largura)
{
    return PreencheEsquerda(nullptr, texto, largura);
}

// The registration is passed in because Imprime formats it once and every sheet reuses it.
void Cabecalho(NotaAvulsa& n, bool seguinte, const QString& inscricao)
{
    TRDprint& rd = n.rd;
    rd.Imp(4, 63, QStringLiteral("XX"));
    rd.Imp(3, 86, FormatFloat(QStringLiteral("000000"), n.numero));
    // The text is cut to 30 characters on the first sheet and 25 on the following ones, counting
    // the code and the hyphen.
    rd.Imp(11, 1,
           (Texto(n.nota, "CODIGO_NATUREZA_OPERACAO") + QLatin1Char('-') + Texto(n.nota, "DESCRICAO_NATUREZA_OPERACAO"))
               .left(seguinte ? 25 : 30));
    ImprimeCampos(rd, n.nota, kCabecalho);
    rd.Imp(14, 63, NumeroFiscalCliente(n.nota, false));
    rd.Imp(18, 63, inscricao);
}

// "Condicao.:" and the payment condition, the first six titles' due dates and values.
void ImprimePagamento(NotaAvulsa& n)
{
    auto q = AbreDaNota(n, kTitulos, "SEQUENCIAL_NOTA_SAIDA");
    // A note without titles prints nothing here, not even the payment condition.
    if (q->IsEmpty())
        return;
    n.rd.Imp(21, 1, QStringLiteral("Condicao.:") + Texto(n.nota, "DESCRICAO_PAGAMENTO"));
    int k = 0;
    for (q->First(); !q->Eof() && k < 6; q->Next(), ++k) {
        const int linha = 21 + k % 2;
        const int coluna = kColunasVencimento[k / 2];
        n.rd.Imp(linha, coluna, Texto(*q, "DATA_VENCIMENTO"));
        n.rd.Imp(linha, coluna + 8, Direita(Mascara(kValor, Valor(*q, "VALOR")), 13));
    }
}

// The body observation below the line: a line down for a text of 90 characters at most, else
// four, then slices of 90 (four at most).
void ImprimeObservacaoCorpo(NotaAvulsa& n, int linha)
{
    const QString texto = JuntaLinhas(Texto(n.nota, "OBSERVACOES_CORPO"));
    linha += texto.size() <= 90 ? 1 : 4;
    for (const QString& p : Pedacos(texto, 90, 4))
        n.rd.Imp(linha++, 7, p);
}

// The ICMS-group texts joined by "/", or the additional observation: whole at line 70 when it
// fits 48 characters, else in consecutive slices of 45 (four at most) at 12 per inch. Returns the
// line after the last one printed.
int ImprimeObservacoes(NotaAvulsa& n)
{
    QStringList grupos;
    for (auto q = AbreDaNota(n, kObservacoesGrupo, "Sequencial"); !q->Eof(); q->Next())
        grupos << JuntaLinhas(Texto(*q, "OBSERVACAO"));
    // The additional observation is only a substitute: any group text keeps it off the note.
    QString texto = grupos.join(QLatin1Char('/'));
    if (texto.isEmpty())
        texto = JuntaLinhas(Texto(n.nota, "OBSERVACOES_ADICIONAIS"));
    int linha = 70;
    if (texto.isEmpty())
        return linha;
    if (texto.size() <= 48) {
        n.rd.Imp(linha++, 7, texto);
        return linha;
    }
    for (const QString& p : Pedacos(texto, 45, 4))
        n.rd.ImpF(linha++, 7, p, kCpp12);
    return linha;
}

// The tax observations of the note's natures of operation, slices of 46 (the fifth of 25) at
// column 7. A failure to read or print them is not reported: the note goes on without them, the
// run's transaction untouched; a lost connection is raised as it is.
void ImprimeObservacoesImposto(NotaAvulsa& n, int linha)
{
    try {
        // In a database such as PostgreSQL a failed statement blocks the whole transaction until a
        // rollback; the savepoint confines that to this query, so the run can still write
        // afterwards. It covers the database only: lines printed before the failure stay on the
        // sheet.
        BaseDados().RunInSavepoint([&] {
            for (auto q = AbreDaNota(n, kObservacoesImposto, "Sequencial"); !q->Eof(); q->Next()) {
                const QString texto = JuntaLinhas(Texto(*q, "OBSERVACAO"));
                // A text of 120 characters gives 46, 46 and 28. The slices past its end are empty
                // and skipped, so the next text follows without blank lines. At most 4 x 46 + 25 =
                // 209 characters of each text are printed.
                for (const QString& p :
                     {texto.mid(0, 46), texto.mid(46, 46), texto.mid(92, 46), texto.mid(138, 46), texto.mid(184, 25)})
                    if (!p.isEmpty())
                        n.rd.Imp(linha++, 7, p);
            }
        });
    } catch (const Exception& e) {
        // Going on would make no sense without a connection, as the rest of the run needs it. The
        // bare throw passes on the original exception with its own type; any other Exception ends
        // here.
        if (ConexaoPerdida(e))
            throw;
    }
}

void Imprime(NotaAvulsa& n)
{
    TRDprint& rd = n.rd;
    const TQuery& nota = n.nota;
    auto produtos = AbreItens(n, "P");
    auto servicos = AbreItens(n, "S");
    // Both flags are taken before the body walks the queries. Since discounts come only with an
    // item of the same kind, they say whether the note has real services and real products.
    const bool temServicos = !servicos->IsEmpty();
    const bool primeiroProduto = !produtos->IsEmpty();
    const QString inscricao = InscricaoFormatada(n.nota);
    Cabecalho(n, false, inscricao);
    ImprimePagamento(n);

    CorpoDuasAreas corpo(
        rd, Areas(), *produtos, *servicos,
        [&](int linha) {
            // With both kinds on the note, the discounts come in both queries. They are printed
            // among the products only when there are no services; otherwise the services area
            // shows them, and they do not appear twice.
            if (Texto(*produtos, "TIPO") == QLatin1String("D")) {
                if (!temServicos) {
                    rd.Imp(linha, 8, RemoveAcentos(JuntaLinhas(Texto(*produtos, "DESCRICAO"))));
                    ImprimeCampos(rd, *produtos, kDescontoProduto, linha);
                }
                return;
            }
            ImprimeProduto(rd, *produtos, kProduto, kCodigo, linha);
        },
        [&](int linha) {
            if (Texto(*servicos, "TIPO") == QLatin1String("D")) {
                // A discount goes one line below the position received, and its percentage and
                // amount must use the same linha + 1 to stay beside the description.
                rd.Imp(linha + 1, 8, RemoveAcentos(JuntaLinhas(Texto(*servicos, "DESCRICAO"))).left(36));
                ImprimeCampos(rd, *servicos, kDescontoServico, linha + 1);
                return;
            }
            ImprimeCampos(rd, *servicos, kServico, linha);
        },
        [&](bool) {
            // Everything before NovaPagina completes the sheet being left, everything after it
            // opens the next. The number at the foot has no leading zeros here and keeps its last
            // six digits, so 1234567 prints as 234567.
            if (temServicos)
                ImprimeFixos(rd, kAsteriscosServicos);
            ImprimeFixos(rd, kAsteriscos);
            rd.Imp(84, 87, FormatFloat(QStringLiteral("0"), n.numero).right(6));
            rd.NovaPagina();
            Cabecalho(n, true, inscricao);
        });
    // The line returned is where the body observation hangs. With products it goes below them,
    // even if there are services; with services alone, below those; with neither, it is not
    // printed.
    const int linhaProdutos = corpo.imprime();
    if (primeiroProduto)
        ImprimeObservacaoCorpo(n, linhaProdutos);
    else if (temServicos)
        ImprimeObservacaoCorpo(n, corpo.linhaServico());

    if (temServicos) {
        rd.Imp(53, 84, Direita(Mascara(kValor, TotalServicos(n)), 10));
        rd.Imp(48, 84, Direita(Mascara(kValor, IssDebitado(n)), 10));
    }
    ImprimeCampos(rd, nota, kTotais);
    ImprimeFixos(rd, kZeros);
    rd.Imp(58, 82, Mascara(kValor, TotalProdutos(n)));
    // The inner call runs first, printing the group texts or the additional observation, and the
    // line it returns is where the tax observations begin.
    ImprimeObservacoesImposto(n, ImprimeObservacoes(n));
    rd.Imp(84, 87, FormatFloat(QStringLiteral("000000"), n.numero));
    rd.Tag = 0;
}

}  // namespace

void impressao_nota_avulsa_tipomax(QObject* owner, TRDprint* rdprint)
{
    Layout layout;
    layout.opcoes.pagina = {88, 166, Oito, S12cpp, std::nullopt, true};
    layout.opcoes.escolha = Escolha::PrintDialog1;
    layout.opcoes.consulta = {QString(), false, false, false, QString(), false, false};
    // Must follow the assignment above, which replaces the whole structure and would undo this
    // setting.
    layout.opcoes.consulta.pagamento = true;
    layout.opcoes.gravaNumeroNaNota = true;
    layout.opcoes.gravaUltimoNumero = false;
    // The function is only stored here; the run started by ExecutaAvulsas uses it with the options
    // set above, so they must all be in place before that call.
    layout.imprime = Imprime;
    ExecutaAvulsas(owner, rdprint, layout);
}
