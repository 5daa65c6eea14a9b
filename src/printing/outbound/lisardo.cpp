// Lisardo's two forms (the old and the new layout, 68 lines at 17 characters and 8 lines per inch):
// the notes of a run in one report on RDprint1, 20 item lines a page with carry-forward totals.

#include "printing/outbound/layouts.h"
#include "printing/outbound/skeleton.h"

#include "frame/rotinas.h"
#include "frame/u_tavro.h"
#include "platform/format/format_float.h"
#include "platform/report/rdprint.h"

#include <memory>

namespace {

using namespace tavro::printing;
using namespace tavro::printing::outbound;

// Prints a run of notes on either of two variants of one form, with the flag novo choosing the
// columns and a few extra cells. executa gives the shared report cycle the page size, seleciona to
// fill Q_Imprime_Nota, and a body that builds a fresh NotaLisardo for each note, so counters and
// running total start anew. imprime counts the rows of the item band first, prints the head,
// passes each item through linhaBanda, which breaks full pages, and ends with the closing blocks
// and rodape. linhaBanda moves linha and imprime prints on it, so it must run before an item's
// cells are printed.
constexpr int kLinhasPagina = 20;
// The narrowest page that holds every field of both forms: the last cells of an item line (the old
// form's ICMS rate at 133, 5 wide; the new form's IPI value at 129, 9 wide) end at column 137.
constexpr int kColunas = 137;

// The layout's own statement: the customer's address comes from the note's rural property when it
// has one (empty for a customer abroad).
QStringList sqlImpressao()
{
    // Builds one column of the address. The placeholders bind by number, not by position: ("CGC",
    // "CNPJ_CPF", "CGC_CLIENTE") gives the property's CNPJ_CPF when there is a property, otherwise
    // CLIENTE.CGC, under the name CGC_CLIENTE. The 'EX' test comes first, so a customer abroad
    // gets NULL even with a property.
    const auto endereco = [](const char* coluna, const char* propriedade, const char* nome) {
        return QStringLiteral(
                   "       CASE WHEN CLIENTE.UF = 'EX' THEN NULL WHEN PROPRIEDADE.ID_PROPRIEDADE_RURAL IS NOT NULL "
                   "THEN PROPRIEDADE.%2 ELSE CLIENTE.%1 END %3,")
            .arg(QString::fromLatin1(coluna), QString::fromLatin1(propriedade), QString::fromLatin1(nome));
    };
    // The inner join drops a note without an order, while the left joins keep one that lacks a
    // customer, property, carrier or representative. The selection table must be filled under
    // CHAVE 0 before this runs; with no rows there, no note is printed.
    return {
        QStringLiteral("SELECT NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA.NOTA_SAIDA, NOTA_SAIDA.SEQUENCIAL_PEDIDO,"),
        QStringLiteral("       PEDIDO.CODIGO_EMPRESA, NOTA_SAIDA.SITUACAO, NOTA_SAIDA.DATA_EMISSAO,"),
        QStringLiteral("       CONCAT(TO_CHAR(NOTA_SAIDA.DATA_SAIDA, 'DD/MM/YYYY'), ' ', NOTA_SAIDA.HORA_SAIDA) DATA_SAIDA,"),
        QStringLiteral("       NOTA_SAIDA.CODIGO_NATUREZA_OPERACAO, NOTA_SAIDA.DESCRICAO_NATUREZA_OPERACAO,"),
        QStringLiteral("       CLIENTE.CODIGO_CLIENTE, CLIENTE.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, CLIENTE.TIPO_PESSOA,"),
        endereco("CGC", "CNPJ_CPF", "CGC_CLIENTE"),
        endereco("INSCRICAO_ESTADUAL", "INSCRICAO_ESTADUAL", "INSCRICAO_ESTADUAL_CLIENTE"),
        endereco("ENDERECO", "ENDERECO", "ENDERECO_CLIENTE"),
        endereco("BAIRRO", "BAIRRO", "BAIRRO_CLIENTE"),
        endereco("CEP", "CEP", "CEP_CLIENTE"),
        endereco("CIDADE", "CIDADE", "CIDADE_CLIENTE"),
        endereco("UF", "UF", "UF_CLIENTE"),
        endereco("FONE", "FONE", "FONE_CLIENTE"),
        QStringLiteral("       PROPRIEDADE.CNPJ_CPF CNPJ_PR,"),
        QStringLiteral("       NOTA_SAIDA.BASE_ICMS, NOTA_SAIDA.IMPOSTO_ICMS, NOTA_SAIDA.BASE_ICMS_SUBSTITUICAO,"),
        QStringLiteral("       NOTA_SAIDA.IMPOSTO_ICMS_SUBSTITUICAO, NOTA_SAIDA.TOTAL_PRODUTOS, NOTA_SAIDA.VALOR_TOTAL,"),
        QStringLiteral(
            "       NOTA_SAIDA.FRETE, NOTA_SAIDA.OBSERVACOES, NOTA_SAIDA.TIPO_TRANSPORTE, NOTA_SAIDA.VALOR_ICMS_FRETE,"),
        QStringLiteral("       COALESCE(TRANSPORTADORA.RAZAO_SOCIAL, 'O PROPRIO') RAZAO_SOCIAL_TRANSPORTADORA,"),
        QStringLiteral(
            "       CASE WHEN NOTA_SAIDA.TIPO_FRETE = 'C' THEN '1' ELSE '2' END TIPO_FRETE, NOTA_SAIDA.PLACA_VEICULO,"),
        QStringLiteral("       TRANSPORTADORA.CGC CGC_TRANSPORTADORA, TRANSPORTADORA.ENDERECO ENDERECO_TRANSPORTADORA,"),
        QStringLiteral("       TRANSPORTADORA.CIDADE CIDADE_TRANSPORTADORA, TRANSPORTADORA.UF UF_TRANSPORTADORA,"),
        QStringLiteral("       TRANSPORTADORA.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP, NOTA_SAIDA.QUANTIDADE_VOLUMES,"),
        QStringLiteral(
            "       NOTA_SAIDA.ESPECIE_VOLUMES, NOTA_SAIDA.PESO_BRUTO, NOTA_SAIDA.PESO_LIQUIDO, PEDIDO.NUMERO_PEDIDO,"),
        QStringLiteral(
            "       PEDIDO.PEDIDO_CLIENTE, PEDIDO.OBSERVACAO_NOTA, REPRESENTANTE.NOME_FANTASIA REPRESENTANTE_FANTASIA"),
        QStringLiteral("  FROM TAVRO_MAT.NOTA_SAIDA NOTA_SAIDA"),
        QStringLiteral("  JOIN TAVRO_VEN.PEDIDO PEDIDO ON PEDIDO.SEQUENCIAL_PEDIDO = NOTA_SAIDA.SEQUENCIAL_PEDIDO"),
        QStringLiteral("  LEFT JOIN TAVRO_FIN.CLIENTE CLIENTE ON CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE"),
        QStringLiteral("  LEFT JOIN TAVRO_COOP.PROPRIEDADE_RURAL PROPRIEDADE"),
        QStringLiteral("         ON PROPRIEDADE.ID_PROPRIEDADE_RURAL = NOTA_SAIDA.ID_PROPRIEDADE_RURAL"),
        QStringLiteral("  LEFT JOIN TAVRO_VEN.TRANSPORTADORA TRANSPORTADORA"),
        QStringLiteral("         ON TRANSPORTADORA.CODIGO_TRANSPORTADORA = NOTA_SAIDA.CODIGO_TRANSPORTADORA"),
        QStringLiteral(
            "  LEFT JOIN TAVRO_VEN.REPRESENTANTE REPRESENTANTE ON REPRESENTANTE.CODIGO_REPRESENTANTE = PEDIDO.CODIGO_REPRESENTANTE"),
        QStringLiteral(" WHERE NOTA_SAIDA.SITUACAO <> 'C'"),
        // The selection comes from the session's selection table, never from pasted text.
        QStringLiteral(" AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM TAVRO.CLAUSULA_IN WHERE CHAVE = 0)"),
        QStringLiteral(" ORDER BY NOTA_SAIDA.NOTA_SAIDA, NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA"),
    };
}

// Replaces the query's text while it is closed and leaves it open on the first note. The column
// names have to match those the class reads by name.
void seleciona(TF_Nota_Faturada& tela)
{
    TQuery* q = tela.Q_Imprime_Nota;
    q->Close();
    q->SQL().SetText(sqlImpressao().join(QLatin1Char('\n')));
    q->Open();
    q->First();
}

// Returns a closed query owned by the caller, who sets its parameters and opens it. Joining with
// line breaks keeps the end of one piece from running into the start of the next.
std::unique_ptr<TQuery> NovaQuery(const QStringList& linhas)
{
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName(QStringLiteral("Data_Base"));
    q->SQL().SetText(linhas.join(QLatin1Char('\n')));
    return q;
}

// Drops any fraction and keeps the last six digits as text, so zeros inside survive: 1000042 gives
// 000042, while 42 stays 42 without padding.
QString numeroForma(double numero)
{
    const QString texto = QString::number(qint64(numero));
    return texto.size() > 6 ? texto.right(6) : texto;
}

// Keeps a missing rate apart from a rate of zero: null goes through a mask with no compulsory
// digit, a stored value through one that shows at least one digit.
QString aliquota(const TDataSet& itens, const char* campo, bool novo, int largura)
{
    const TField* f = itens.FieldByName(QString::fromLatin1(campo));
    const QString texto = f->IsNull() ? FormatFloat(QString::fromLatin1(novo ? "##%" : "###%"), 0)
                                      : FormatFloat(QStringLiteral("0%"), f->AsFloat());
    return AlinhaDireita(texto, largura);
}

class NotaLisardo {
public:
    NotaLisardo(NotaContexto& c, bool novo) : c(c), novo(novo) {}
    void imprime();

private:
    void cabecalho(bool primeira);
    void rodape();  // the order, fiscal-post, representative and number rows of every page
    void linhaBanda(int linhasDaLinha);

    NotaContexto& c;
    bool novo;
    // The last row used, not the next free one: linhaBanda steps before printing, so the first
    // item lands on row 19.
    int linha = 18;
    // Rows charged to the current page, compared with kLinhasPagina; the carry-forward rows are
    // not counted in it.
    int linhasPagina = 0;
    double total = 0;
    bool variasPaginas = false;
    // Set once a page has opened with a brought-forward row, which costs the band one row; later
    // pages keep the smaller limit.
    bool trazido = false;
};

void NotaLisardo::cabecalho(bool primeira)
{
    TRDprint& rd = c.rd;
    const TQuery& nota = c.nota;
    rd.Imp(3, 104, QStringLiteral("X"));
    rd.Imp(3, 130, numeroForma(c.tela.NumeroNota));
    rd.Imp(8, 24, LimpaTextoImpressao(Texto(nota, "DESCRICAO_NATUREZA_OPERACAO").left(25)));
    rd.Imp(8, 50, Texto(nota, "CODIGO_NATUREZA_OPERACAO"));
    rd.Imp(11, 24,
           LimpaTextoImpressao(Texto(nota, "CODIGO_CLIENTE") + QStringLiteral("- ") + Texto(nota, "RAZAO_SOCIAL_CLIENTE")));
    auto tipo = NovaQuery({QStringLiteral("select tipo_pessoa from tavro_fin.cliente where codigo_cliente = :codigo_cliente")});
    tipo->ParamByName(QStringLiteral("codigo_cliente")).SetAsFloat(Valor(nota, "CODIGO_CLIENTE"));
    tipo->Open();
    // On the new form a property's number also selects the company format, because CGC_CLIENTE
    // then carries the property's number instead of the customer's. The old form goes by the
    // customer's type alone.
    const bool juridica =
        (!tipo->IsEmpty() && Texto(*tipo, "TIPO_PESSOA") == QLatin1String("J")) || (novo && !Texto(nota, "CNPJ_PR").isEmpty());
    const QString cgc = Texto(nota, "CGC_CLIENTE");
    rd.Imp(11, 101, FormataNumeroFiscal(cgc, juridica));
    rd.Imp(11, 126, Texto(nota, "DATA_EMISSAO"));
    static const Campo kEndereco[] = {
        {13, 24, "ENDERECO_CLIENTE", nullptr},
        {13, 81, "BAIRRO_CLIENTE", nullptr},
        {13, 109, "CEP_CLIENTE", nullptr},
        {15, 24, "CIDADE_CLIENTE", nullptr},
        {15, 75, "FONE_CLIENTE", nullptr},
        {15, 92, "UF_CLIENTE", nullptr},
        {15, 102, "INSCRICAO_ESTADUAL_CLIENTE", nullptr},
    };
    ImprimeCampos(rd, nota, kEndereco);
    // The query joins date and hour with a space: the first ten characters are the DD/MM/YYYY
    // date, and the rest, space included, goes two rows below.
    const QString saida = Texto(nota, "DATA_SAIDA");
    rd.Imp(13, 126, saida.left(10));
    rd.Imp(15, 126, saida.mid(10, 20));
    // Pages after the first repeat the head without the title line.
    if (!primeira)
        return;
    // Titles are found through the order, not the note, and only the first row is used, the one
    // with the earliest DATA_VENCIMENTO. The sort goes by that column even when the
    // configuration's 'O' makes the original due date the printed one.
    auto titulo = NovaQuery(
        {QStringLiteral(
             " SELECT  T.SEQUENCIAL_TITULO_RECEBER,  T.NUMERO_TITULO, decode(C.IMPRESSAO_VENCIMENTO_FAT, 'O', T.DATA_VENCIMENTO_ORIGINAL, T.DATA_VENCIMENTO) DATA_VENCIMENTO, "),
         QStringLiteral("         T.VALOR, R.SEQUENCIAL_NOTA_SAIDA "),
         QStringLiteral("    FROM TAVRO_FIN.RELACIONAMENTO_TITULO_RECEBER R, TAVRO_FIN.TITULO_RECEBER T, TAVRO.CONFIG_TAVRO C "),
         QStringLiteral("   WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER "),
         QStringLiteral("     AND R.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO "), QStringLiteral(" ORDER BY T.DATA_VENCIMENTO  ")});
    titulo->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO")).SetAsFloat(Valor(nota, "SEQUENCIAL_PEDIDO"));
    titulo->Open();
    if (titulo->IsEmpty())
        return;
    const QString numero = Texto(*titulo, "NUMERO_TITULO");
    // The part before the hyphen gives way to the number being printed: title 12345-2 under number
    // 678 becomes 678-2, and a title without a hyphen becomes 678- with nothing after it.
    const int traco = numero.indexOf(QLatin1Char('-'));
    rd.Imp(16, 45,
           QStringLiteral("Titulo : ") + numeroForma(c.tela.NumeroNota) + QLatin1Char('-') +
               (traco >= 0 ? numero.mid(traco + 1) : QString()) + QStringLiteral("  VENC : ") +
               Texto(*titulo, "DATA_VENCIMENTO") + QStringLiteral(" Valor : ") + Mascara(kValor, Valor(*titulo, "VALOR")));
}

void NotaLisardo::rodape()
{
    TRDprint& rd = c.rd;
    const TQuery& nota = c.nota;
    rd.Imp(50, 64, QStringLiteral("DIVERSAS"));
    rd.Imp(50, 83, Texto(nota, "NUMERO_PEDIDO"));
    const QString referencia = Texto(nota, "PEDIDO_CLIENTE");
    if (referencia != QLatin1String("S/N") && referencia != QLatin1String("-"))
        rd.Imp(51, 55, QStringLiteral("Ref. Pedido Nº ") + referencia);
    const QString posto = GetConfiguracao(QStringLiteral("linha_posto_fiscal")).toString();
    if (!posto.isEmpty())
        rd.Imp(53, 78, posto);
    rd.Imp(59, 78, Texto(nota, "REPRESENTANTE_FANTASIA"));
    rd.Imp(64, 124, numeroForma(c.tela.NumeroNota));
}

// Places one line of the band; a full page of a note that goes on breaks first.
void NotaLisardo::linhaBanda(int linhasDaLinha)
{
    // The test comes before the new line is counted. With 25 products, rows 19 to 38 take the
    // first 20; the next one puts the carry on row 39 and opens a page with the brought-forward
    // total on 19 and items from 20, now 19 to a page. A two-row line starting with 19 rows
    // charged ends at 21, which moves the carry to row 40, still above the closing block on 41.
    if (variasPaginas && linhasPagina >= (trazido ? kLinhasPagina - 1 : kLinhasPagina)) {
        TRDprint& rd = c.rd;
        ++linha;
        rd.Imp(linha, 32, QStringLiteral("A TRANSPORTAR....    ") + Mascara("##,###,##0.00", total));
        // Fills the closing block's cells on a page that is not the last. The rows match those
        // imprime prints from 41 to 50, so a cell moved there has to move here too.
        static const struct {
            int linha, coluna;
            const char* texto;
        } kAsteriscos[] = {
            {41, 24, "******"},
            {41, 52, "******"},
            {41, 72, "******"},
            {41, 94, "******"},
            {41, 115, "******"},
            {43, 24, "******"},
            {43, 52, "******"},
            {43, 94, "******"},
            {43, 115, "******"},
            {46, 24, "****************"},
            {48, 24, "****************"},
            {46, 95, "*******"},
            {48, 81, "*******"},
            {50, 102, "*******"},
            {50, 119, "*******"},
            {46, 114, "********"},
            {48, 114, "*********"},
            {50, 30, "***"},
            {50, 46, "*****"},
        };
        for (const auto& a : kAsteriscos)
            rd.Imp(a.linha, a.coluna, QString::fromLatin1(a.texto));
        // The foot has to be printed before the break, while this page is still the current one.
        rodape();
        rd.NovaPagina();
        cabecalho(false);
        linha = 18;
        linhasPagina = 0;
        // With nothing to carry, as after a page of text rows only, no row is spent and the limit
        // stays at 20.
        if (total != 0) {
            ++linha;
            rd.Imp(linha, 32, QStringLiteral("DE TRANSPORTE .....  ") + Mascara(kValor, total));
            trazido = true;
        }
    }
    ++linha;
    linhasPagina += linhasDaLinha;
}

void NotaLisardo::imprime()
{
    TF_Nota_Faturada& tela = c.tela;
    TRDprint& rd = c.rd;
    const TQuery& nota = c.nota;
    TQuery& itens = *tela.Q_Item_Nota_Lisardo;
    itens.Close();
    itens.ParamByName(QStringLiteral("seq_nota")).SetAsFloat(Valor(nota, "SEQUENCIAL_NOTA_SAIDA"));
    itens.Open();

    // The band's real lines decide whether the note takes more than one page.
    int linhas = 0;
    // Counts one row for a product and two for any other line, the same charges imprime passes to
    // linhaBanda; if the two differed, variasPaginas could block a needed break.
    for (itens.First(); !itens.Eof(); itens.Next())
        linhas += Valor(itens, "ID_ITEM_SAIDA_PRODUTO") > 0 ? 1 : 2;
    variasPaginas = linhas > kLinhasPagina;

    cabecalho(true);
    // Columns, in order, of tax situation, unit, net weight, unit price, line total and ICMS rate.
    // The new form ends the shared cells earlier to leave room for the IPI rate and value.
    const int c1 = novo ? 80 : 89, c2 = novo ? 88 : 93, c3 = novo ? 89 : 95, c4 = novo ? 96 : 107, c5 = novo ? 111 : 122,
              c6 = novo ? 123 : 133;
    for (itens.First(); !itens.Eof(); itens.Next()) {
        if (Valor(itens, "ID_ITEM_SAIDA_PRODUTO") > 0) {
            linhaBanda(1);
            rd.Imp(linha, 20, Texto(itens, "CODIGO_GRUPO"));
            rd.Imp(linha, 24, AlinhaDireita(Mascara("######", Valor(itens, "CODIGO_PRODUTO")), 7));
            rd.Imp(linha, 33, LimpaTextoImpressao(Texto(itens, "NOME_PRODUTO").left(25)));
            rd.Imp(linha, 60, AlinhaDireita(Mascara("###", Valor(itens, "QUANTIDADE")), 3));
            rd.Imp(linha, 65, QStringLiteral("PC"));
            rd.Imp(linha, c1, Texto(itens, "CODIGO_SITUACAO_TRIBUTARIA"));
            rd.Imp(linha, c2, Texto(itens, "CODIGO_UNIDADE_MEDIDA"));
            rd.Imp(linha, c3, AlinhaDireita(Mascara("##0.000#", Valor(itens, "PESO_LIQUIDO")), 10));
            rd.Imp(linha, c4, AlinhaDireita(Mascara(kValor, Valor(itens, "VALOR_UNITARIO")), 10));
            rd.Imp(linha, c5, AlinhaDireita(Mascara(kValor, Valor(itens, "VALOR_TOTAL_PRODUTO")), 11));
            rd.Imp(linha, c6, aliquota(itens, "ALIQUOTA_ICMS", novo, novo ? 3 : 5));
            if (novo) {
                rd.Imp(linha, 127, aliquota(itens, "ALIQUOTA_IPI", novo, 3));
                rd.Imp(linha, 129, AlinhaDireita(Mascara("###,##0.00", Valor(itens, "VALOR_IPI")), 9));
            }
            // Added after linhaBanda has run, so a carry row printed for this item holds only the
            // items before it.
            total += Valor(itens, "VALOR_TOTAL_PRODUTO");
            continue;
        }
        // Two rows are charged before the content is known. A text uses both, its own and the
        // blank one reserved by the extra step below it; a line without text prints its name and
        // value on the first.
        linhaBanda(2);
        const QString observacao = Texto(itens, "OBSERVACAO");
        if (observacao.isEmpty()) {
            rd.Imp(linha, 33, LimpaTextoImpressao(Texto(itens, "NOME_PRODUTO").left(35)));
            rd.Imp(linha, 101, AlinhaDireita(Mascara(kValor, Valor(itens, "VALOR_TOTAL_PRODUTO")), 11));
        } else {
            rd.Imp(linha, 24, LimpaTextoImpressao(JuntaLinhas(observacao)));
            ++linha;
        }
    }
    itens.Close();

    // Last page.
    const QString observacaoNota = JuntaLinhas(Texto(nota, "OBSERVACAO_NOTA"));
    // Follows the last item directly and leaves linha as it is, since everything after it sits on
    // fixed rows.
    if (!observacaoNota.isEmpty())
        rd.Imp(linha + 1, 24, LimpaTextoImpressao(observacaoNota));
    if (!Texto(nota, "OBSERVACOES").isEmpty())
        rd.Imp(39, 45, LimpaTextoImpressao(Texto(nota, "OBSERVACOES")));
    const auto valor = [&](const char* campo, int largura) {
        return AlinhaDireita(Mascara(kValor, Valor(nota, campo)), largura);
    };
    rd.Imp(41, 24, valor("BASE_ICMS", 15));
    rd.Imp(41, 41, valor("IMPOSTO_ICMS", 15));
    rd.Imp(41, 72, valor("BASE_ICMS_SUBSTITUICAO", 15));
    rd.Imp(41, 94, valor("IMPOSTO_ICMS_SUBSTITUICAO", 15));
    rd.Imp(41, 105, valor("TOTAL_PRODUTOS", 21));
    rd.Imp(43, 24, valor("FRETE", 15));
    rd.Imp(43, 52, QStringLiteral("0,00"));
    rd.Imp(43, 94, QStringLiteral("0,00"));
    rd.Imp(43, 105, valor("VALOR_TOTAL", 21));
    // The company's own transport gets a caption, and its freight type cell stays blank.
    const bool propria = Texto(nota, "TIPO_TRANSPORTE") == QLatin1String("PR");
    if (propria)
        rd.Imp(44, 65, QStringLiteral("CARGA PROPRIA"));
    rd.Imp(46, 24, LimpaTextoImpressao(Texto(nota, "RAZAO_SOCIAL_TRANSPORTADORA")));
    if (!propria)
        rd.Imp(46, 91, Texto(nota, "TIPO_FRETE"));
    rd.Imp(46, 95, Texto(nota, "PLACA_VEICULO"));
    rd.Imp(46, 109, Texto(nota, "UF_TRANSPORTADORA"));
    rd.Imp(46, 114, Texto(nota, "CGC_TRANSPORTADORA"));
    rd.Imp(48, 24, LimpaTextoImpressao(Texto(nota, "ENDERECO_TRANSPORTADORA")));
    rd.Imp(48, 81, LimpaTextoImpressao(Texto(nota, "CIDADE_TRANSPORTADORA")));
    rd.Imp(48, 114, Texto(nota, "INSCRICAO_ESTADUAL_TRANSP"));
    rd.Imp(50, 30, Texto(nota, "QUANTIDADE_VOLUMES"));
    rd.Imp(50, 46, Texto(nota, "ESPECIE_VOLUMES"));
    rd.Imp(50, 102, AlinhaDireita(Mascara("#,##0.000", Valor(nota, "PESO_BRUTO")), 9));
    rd.Imp(50, 119, AlinhaDireita(Mascara("#,##0.000", Valor(nota, "PESO_LIQUIDO")), 9));
    // The sentence is split over rows 58 and 59; the second row is shared with the
    // representative's name, which rodape prints from column 78.
    if (Valor(nota, "VALOR_ICMS_FRETE") != 0) {
        rd.Imp(58, 24,
               QStringLiteral("ICMS do Frete R$ ") + Mascara(kValor, Valor(nota, "VALOR_ICMS_FRETE")) +
                   QStringLiteral(" , a ser recolhido em conta"));
        rd.Imp(59, 24, QStringLiteral(" grafica."));
    }
    rodape();
}

void executa(TF_Nota_Faturada** referencia, bool novo)
{
    TF_Nota_Faturada& tela = **referencia;
    tela.RDprint1->TamanhoQteLPP = Oito;
    // The old form leaves this setting as the component already has it.
    if (novo)
        tela.RDprint1->UsaGerenciadorImpr = true;
    // The flag is captured by value and each note gets its own NotaLisardo, so no row count or
    // total passes from one note to the next.
    CicloRelatorioUnico(referencia,
                        {.rd = tela.RDprint1,
                         .pagina = {.linhas = 68, .colunas = kColunas, .fonte = S17cpp},
                         .escolha = Escolha::Nenhuma,
                         .registro = Registro::Nota,
                         .ajustaNumero = SeisDigitos,
                         .seleciona = seleciona,
                         .registroProprio = nullptr},
                        [novo](NotaContexto& c) { NotaLisardo(c, novo).imprime(); });
}

}  // namespace

void impressao_nota_saida_lisardo(TF_Nota_Faturada** tela)
{
    executa(tela, false);
}

void ImpressaoNotaSaidaLisardoNovo(TF_Nota_Faturada** tela)
{
    executa(tela, true);
}
