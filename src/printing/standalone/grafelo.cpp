// Grafelo's standalone notes: no report component; the notes are written as 36-line pages of
// Windows-1252 text with ESC/P codes (CR LF lines), built in memory and sent unchanged to the
// printer of "PRN" through the printing platform. Numbers and marks follow the recording rule: the
// numbers are stored and committed, the bytes go out, the notes placed are told to the receiver of
// refusals (Saiu), then the notes are marked printed.
//
// With controla_formulario 0 a note prints its own number; otherwise a note without a number takes
// the company's next one under the sequence lock (series 'U'), one more for each note, and the last
// number is stored. A note printed before prints its number again and records nothing.

#include "printing/standalone/corrida_avulsas.h"
#include "printing/standalone/layouts.h"

#include "frame/rotinas.h"
#include "frame/u_tavro.h"
#include "platform/core/exceptions.h"
#include "platform/db/query.h"
#include "platform/format/format_float.h"
#include "platform/report/report_output.h"
#include "printing/common/numeracao.h"
#include "printing/common/registro.h"

#include <algorithm>

namespace {

using namespace tavro::printing;
using namespace tavro::printing::standalone;

// The literal is split on purpose. A hexadecimal escape takes every hexadecimal digit that
// follows, so "\x1b0" would be read as one escape instead of ESC and the character 0. The same
// holds for the 2 below.
const QByteArray kEsc0(
    "\x1b"
    "0");  // 1/8-inch line spacing
const QByteArray kEsc2(
    "\x1b"
    "2");  // 1/6-inch line spacing
const QByteArray kEscG(
    "\x1b"
    "G");  // double-strike
const QByteArray kEscH(
    "\x1b"
    "H");                              // double-strike off
// No split is needed here, because the backslash of the second escape ends the first one.
const QByteArray kEscDc2("\x1b\x12");  // condensed off

// The count includes captions and brought-forward lines, not just rows of the query.
constexpr int kLinhasCorpo = 12;  // counted body lines of a page
constexpr int kLinhasPagina = 36;
// Must equal the number of lines that Cabecalho writes, blank ones and control lines included.
// Nota uses it to work out the filling of a full page, so a line added to the heading has to be
// added here too.
constexpr int kLinhasCabecalho = 16;

QString Brancos(int n)
{
    return QString(n, QLatin1Char(' '));
}
// The text followed by blanks and cut to exactly n characters.
QString Ajusta(const QString& texto, int n)
{
    // The last argument turns on the cutting. Without it a long name would push the fields to its
    // right out of their columns.
    return texto.leftJustified(n, QLatin1Char(' '), true);
}
QString Preenche(const char* mascara, double valor, int n)
{
    return PreencheEsquerda(nullptr, Mascara(mascara, valor), n);
}

// A selected note whose ORIGEM is not 'M' is left out without a message. The order matters beyond
// the printout: new numbers are handed out in the order of these rows, and the key settles ties
// between notes with equal numbers.
const QStringList kNotas = {
    QStringLiteral(
        "SELECT NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA.NOTA_SAIDA, NOTA_SAIDA.VALOR_TOTAL, NOTA_SAIDA.SITUACAO,"),
    QStringLiteral("NOTA_SAIDA.CODIGO_EMPRESA, NOTA_SAIDA.DATA_EMISSAO, CLIENTE.TIPO_PESSOA, CLIENTE.CGC CGC_CLIENTE,"),
    QStringLiteral("TAVRO_VEN.CODIGO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) CODIGO_NATUREZA_OPERACAO,"),
    QStringLiteral("CLIENTE.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, CLIENTE.CEP CEP_CLIENTE,"),
    QStringLiteral("CONCAT(CLIENTE.ENDERECO, ' ', CLIENTE.NUMERO) ENDERECO_CLIENTE, CLIENTE.BAIRRO BAIRRO_CLIENTE,"),
    QStringLiteral(
        "CLIENTE.CIDADE CIDADE_CLIENTE, CLIENTE.UF UF_CLIENTE, CLIENTE.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_CLIENTE,"),
    QStringLiteral("NOTA_SAIDA.OBSERVACOES_CORPO OBSERVACAO_NOTA"),
    QStringLiteral(" FROM TAVRO_MAT.NOTA_SAIDA"),
    QStringLiteral(" JOIN TAVRO_FIN.CLIENTE ON CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE"),
    QStringLiteral(
        " LEFT JOIN TAVRO_VEN.TRANSPORTADORA ON TRANSPORTADORA.CODIGO_TRANSPORTADORA = NOTA_SAIDA.CODIGO_TRANSPORTADORA"),
    QStringLiteral(" LEFT JOIN TAVRO_FIN.TIPO_CLIENTE ON CLIENTE.SEQUENCIAL_TIPO_CLIENTE = TIPO_CLIENTE.SEQUENCIAL_TIPO_CLIENTE"),
    QStringLiteral(" WHERE NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM TAVRO.CLAUSULA_IN WHERE CHAVE = 0)"),
    QStringLiteral(" AND NOTA_SAIDA.ORIGEM = 'M'"),
    QStringLiteral(" ORDER BY NOTA_SAIDA.NOTA_SAIDA, NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA"),
};

// Items (I), discounts (D) and titles (T) of the note, in that order.
const QStringList kLinhas = {
    QStringLiteral("SELECT TIPO, DESCRICAO, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL FROM ("),
    QStringLiteral(" SELECT 'I' TIPO, 1 ORDEM, I.ID_ITEM_NOTA_SERVICO CHAVE, I.DESCRICAO, I.QUANTIDADE,"),
    QStringLiteral("        I.VALOR_UNITARIO, I.VALOR_TOTAL"),
    QStringLiteral("   FROM TAVRO_MAT.ITEM_NOTA_SERVICO I WHERE I.SEQUENCIAL_NOTA_SAIDA = :seq_nota"),
    QStringLiteral(" UNION ALL"),
    QStringLiteral(" SELECT 'D' TIPO, 2, ROW_NUMBER() OVER (ORDER BY D.TIPO, D.VALOR),"),
    QStringLiteral("        CASE D.TIPO WHEN 'PR' THEN 'DESCONTO PROMOCIONAL' WHEN 'ES' THEN '(#) DESCONTO ESPECIAL'"),
    QStringLiteral("             WHEN 'CO' THEN 'DESCONTO CONCEDIDO' WHEN 'TR' THEN 'DESCONTO PROMOCIONAL **' END DESCRICAO,"),
    QStringLiteral("        NULL, D.PERCENTUAL VALOR_UNITARIO, D.VALOR VALOR_TOTAL"),
    QStringLiteral("   FROM TAVRO_MAT.NOTA_SAIDA_DESCONTO D WHERE D.SEQUENCIAL_NOTA_SAIDA = :seq_nota"),
    QStringLiteral(" UNION ALL"),
    QStringLiteral(" SELECT 'T' TIPO, 3, ROW_NUMBER() OVER (ORDER BY T.DATA_VENCIMENTO NULLS LAST, T.VALOR),"),
    QStringLiteral(
        "        (CASE WHEN (T.DATA_VENCIMENTO IS NULL) THEN 'C/APRES' ELSE TO_CHAR(T.DATA_VENCIMENTO, 'DD/MM/YYYY') END) DESCRICAO,"),
    QStringLiteral("        NULL, COALESCE(T.VALOR, 0) VALOR_UNITARIO, NULL"),
    QStringLiteral("   FROM TAVRO_FIN.RELACIONAMENTO_TITULO_RECEBER R"),
    QStringLiteral("   JOIN TAVRO_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER"),
    QStringLiteral("  WHERE R.SEQUENCIAL_NOTA_SAIDA = :seq_nota"),
    QStringLiteral("  GROUP BY T.DATA_VENCIMENTO, T.VALOR"),
    QStringLiteral(") L ORDER BY ORDEM, CHAVE"),
};

// Collects the bytes of the whole run, one note after another, despite holding nothing about page
// limits. No form feed is written, so pages stay aligned solely because the callers write 36 lines
// for each one.
class Pagina36 {
public:
    // Control codes go in ahead of the text and outside the conversion to Windows-1252, so they
    // act on this very line. A call without arguments gives a blank line.
    void linha(const QString& texto = {}, const QByteArray& controle = {})
    {
        m_bytes += controle;
        m_bytes += tavro::report::ToWindows1252(texto);
        m_bytes += "\r\n";
    }
    void brancas(int n)
    {
        for (int i = 0; i < n; ++i)
            linha();
    }
    const QByteArray& bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// Writes 16 lines: eight down to the issue date, two blank, four for the customer and two blank.
// The flag repetido changes just the gap before the CEP, which starts at column 57 on a first page
// and at column 66 on a further one.
void Cabecalho(Pagina36& p, const TDataSet& nota, double numero, bool repetido)
{
    // Each control code sits on a line of its own that still feeds the paper and counts towards
    // the 16. The first feed is made at 1/8 inch and the following ones at 1/6, and the number is
    // printed between double-strike on and off.
    p.linha({}, kEsc0);
    p.linha({}, kEsc2);
    p.linha({}, kEscG);
    p.linha(Brancos(69) + Preenche("#######0", numero, 8), kEscDc2);
    p.linha({}, kEscH);
    p.linha();
    p.linha(Brancos(60) + Ajusta(Texto(nota, "CODIGO_NATUREZA_OPERACAO"), 7));
    p.linha(Brancos(60) + Texto(nota, "DATA_EMISSAO"));
    p.brancas(2);
    p.linha(Brancos(8) + Ajusta(Texto(nota, "RAZAO_SOCIAL_CLIENTE"), 44) + Brancos(repetido ? 13 : 4) +
            Texto(nota, "CEP_CLIENTE"));
    p.linha(Brancos(8) + Ajusta(Texto(nota, "ENDERECO_CLIENTE"), 35) + Brancos(13) + Ajusta(Texto(nota, "BAIRRO_CLIENTE"), 17));
    p.linha(Brancos(8) + Ajusta(Texto(nota, "CIDADE_CLIENTE"), 27) + Brancos(21) + Texto(nota, "UF_CLIENTE"));
    p.linha(Brancos(8) + Ajusta(NumeroFiscalCliente(nota, false), 23) + Brancos(24) +
            Ajusta(Texto(nota, "INSCRICAO_ESTADUAL_CLIENTE"), 16));
    p.brancas(2);
}

// One note: a 36-line page, and one more each time 12 body lines filled a page (carried and
// brought-forward lines).
void Nota(Pagina36& p, const TDataSet& nota, double numero)
{
    auto linhas = NovaQuery(kLinhas);
    linhas->ParamByName(QStringLiteral("seq_nota")).SetAsFloat(Valor(nota, "SEQUENCIAL_NOTA_SAIDA"));
    linhas->Open();
    Cabecalho(p, nota, numero, false);
    // Starts at 21 for an empty body and grows by one for each body line. With 5 body lines it
    // reaches 26, the first closing loop adds 9 blanks, and 16 + 5 + 9 makes 30 lines; the three
    // lines of observation and total and the three last blanks complete 36.
    int contador = 21;  // drives the closing blank lines
    int naPagina = 0;
    double transporte = 0;
    bool transportado = false;
    bool primeiroTitulo = true;
    for (linhas->First(); !linhas->Eof(); linhas->Next()) {
        // The brought-forward line waits for the next row, so a note whose last row filled the
        // page gets no such line on its final page. It takes a body line, hence both counters
        // grow.
        if (transportado && transporte != 0) {
            p.linha(Brancos(7) + QStringLiteral("DE TRANSPORTE") + Brancos(40) + Preenche("##,###,##0.00", transporte, 12));
            transporte = 0;
            transportado = false;
            ++naPagina;
            ++contador;
        }
        ++naPagina;
        // The columns change meaning with the type: VALOR_UNITARIO is a unit price for an item, a
        // percentage for a discount and the instalment's amount for a title.
        const QString tipo = Texto(*linhas, "TIPO");
        const QString descricao = Texto(*linhas, "DESCRICAO");
        if (tipo == QLatin1String("I")) {
            transporte += Valor(*linhas, "VALOR_TOTAL");
            // The widths 1 + 8 + 1 + 38 + 1 + 9 + 2 + 10 add up to 70, and so do 2 + 40 + 16 + 12
            // in the discount line, so amounts that fit their widths end at the same column.
            p.linha(QStringLiteral(" ") + Preenche("#,###,##0", Valor(*linhas, "QUANTIDADE"), 8) + QStringLiteral(" ") +
                    Ajusta(descricao, 38) + QStringLiteral(" ") +
                    Preenche("##,###,##0.0000", Valor(*linhas, "VALOR_UNITARIO"), 9) + QStringLiteral("  ") +
                    Preenche("#,###,##0.00", Valor(*linhas, "VALOR_TOTAL"), 10));
        } else if (tipo == QLatin1String("D")) {
            const QString texto =
                descricao + QStringLiteral(" (") +
                PreencheEsquerda(nullptr, Mascara("##0.00", Valor(*linhas, "VALOR_UNITARIO")) + QLatin1Char('%'), 7) +
                QStringLiteral(" )");
            p.linha(QStringLiteral("  ") + Ajusta(texto, 40) + Brancos(16) +
                    Preenche("##,###,##0.00", Valor(*linhas, "VALOR_TOTAL"), 12));
        } else {
            // The caption is printed once for the note, ahead of its first title, and is not
            // repeated after a page change. It is counted like any other body line.
            if (primeiroTitulo) {
                p.linha(Brancos(12) + QStringLiteral("VENCIMENTO(s):"));
                primeiroTitulo = false;
                ++naPagina;
                ++contador;
            }
            p.linha(Brancos(13) + descricao + QStringLiteral("  -  ") +
                    Preenche("##,###,##0.00", Valor(*linhas, "VALOR_UNITARIO"), 12));
        }
        // A page is full at 12 body lines or more (a caption may take it from 11 to 13).
        if (naPagina >= kLinhasCorpo) {
            transportado = true;
            p.linha(Brancos(5) + QStringLiteral("A TRANSPORTAR") + Brancos(40) + Preenche("##,###,##0.00", transporte, 12),
                    kEscDc2);
            // Fills the page up to 36 lines: with 12 body lines, 16 + 12 + 1 leaves 7 blanks, and
            // with 13 it leaves 6. The carry line is the 1.
            p.brancas(kLinhasPagina - kLinhasCabecalho - naPagina - 1);
            Cabecalho(p, nota, numero, true);
            // One less than the starting value of 21, because the increment at the end of this
            // same pass brings it back to 21 for the new page.
            contador = 20;
            naPagina = 0;
        }
        ++contador;
    }
    for (; contador <= 34; ++contador)
        p.linha();
    // Line breaks are removed first so that the text can be cut by length into three pieces of 55
    // characters; anything beyond 165 is not printed.
    const QString observacao = JuntaLinhas(Texto(nota, "OBSERVACAO_NOTA"));
    const QString total = Preenche("#,###,##0.00", Valor(nota, "VALOR_TOTAL"), 12);
    if (!observacao.isEmpty()) {
        p.linha(QStringLiteral(" ") + observacao.left(55));
        p.linha(QStringLiteral(" ") + Ajusta(observacao.mid(55, 55), 55));
        // The last piece is padded to its full width because the total follows on the same line.
        // Both branches write three lines, which the closing count relies on.
        p.linha(QStringLiteral(" ") + Ajusta(observacao.mid(110, 55), 55) + QStringLiteral(" ") + total);
    } else {
        p.brancas(2);
        p.linha(Brancos(58) + total);
    }
    // The first closing loop leaves the counter at 35, so it becomes 41 here and three blanks
    // complete the page.
    for (contador += 6; contador <= 43; ++contador)
        p.linha();
}

}  // namespace

// Works in three stages: number the notes and build all bytes inside NumeraEmTransacao, send the
// bytes, then report and mark the notes. The report component is not used, so its parameter has no
// name.
void impressao_nota_avulsa_grafelo(QObject* owner, TRDprint*)
{
    if (!owner)
        throw Exception(QStringLiteral("A impressão da nota avulsa precisa da tela."));
    auto* notas = new TQuery(owner);
    // Deletes the query on each way out, the early return and exceptions included. Otherwise it
    // would remain until its owner is destroyed.
    struct Libera {
        TQuery* q;
        ~Libera() { delete q; }
    } libera{notas};
    notas->SetDatabaseName(QStringLiteral("Data_Base"));
    notas->SQL().SetText(kNotas.join(QLatin1Char('\n')));
    notas->Open();
    if (notas->Eof())
        return;  // nothing goes to the printer

    QByteArray bytes;
    QList<double> impressas;
    QList<double> colocadas;  // every note placed, reprints included
    NumeraEmTransacao([&] {
        const bool controlado = GetConfiguracao(QStringLiteral("controla_formulario")).toDouble() != 0;
        Numerador numerador(true);
        Pagina36 p;
        for (notas->First(); !notas->Eof(); notas->Next()) {
            const double sequencial = Valor(*notas, "SEQUENCIAL_NOTA_SAIDA");
            const double empresa = Valor(*notas, "CODIGO_EMPRESA");
            // Number and status are asked for again here instead of being taken from the list,
            // which was opened before the transaction and may be out of date.
            const Estado estado = EstadoAtual(sequencial, true);
            double numero = estado.numero;
            const bool registra = estado.situacao != QLatin1String("I");
            // A new number needs three things: the note is not yet printed, controla_formulario is
            // not 0 and no number is stored. If the next number is 501 and two such notes follow
            // each other, they get 501 and 502; a note that already holds 120 between them keeps
            // it.
            if (registra && controlado && numero <= 0) {
                numero = numerador.proximo(empresa);
                // Checked before the update, so the number is tested against the company's notes
                // before this note claims it.
                VerificaNumeroLivre(empresa, numero, sequencial);
                auto grava =
                    NovaQuery({QStringLiteral("UPDATE TAVRO_MAT.NOTA_SAIDA "), QStringLiteral("   SET SERIE = 'U' ,"),
                               QStringLiteral("       NOTA_SAIDA = :2"), QStringLiteral(" WHERE SEQUENCIAL_NOTA_SAIDA = :1 ")});
                grava->ParamByName(QStringLiteral("1")).SetAsFloat(sequencial);
                grava->ParamByName(QStringLiteral("2")).SetAsFloat(numero);
                grava->ExecSQL();
                GravaUltimoNumero(empresa, numero);
            } else if (registra && numero <= 0) {
                SemNumero(sequencial);
            }
            // The number is passed separately because the open list still holds the value read
            // before the update.
            Nota(p, *notas, numero);
            colocadas << sequencial;
            if (registra)
                impressas << sequencial;
        }
        // Taken over after the last note, so an exception in the loop leaves nothing to send.
        bytes = p.bytes();
    });
    // If sending throws, neither loop below runs: the notes keep their new numbers but stay
    // unmarked, and the next run prints them under those same numbers.
    tavro::report::DefaultReportOutput().printRaw(bytes, QStringLiteral("PRN"));
    for (double sequencial : colocadas)
        Saiu(sequencial);
    for (double sequencial : impressas) {
        // The condition on SITUACAO leaves a note alone that has been marked in the meantime.
        // Reprints are not in this list, so their records are not touched.
        auto marca = NovaQuery({QStringLiteral("UPDATE TAVRO_MAT.NOTA_SAIDA "), QStringLiteral("   SET SITUACAO = 'I' "),
                                QStringLiteral(" WHERE SEQUENCIAL_NOTA_SAIDA = :1 AND SITUACAO <> 'I'")});
        marca->ParamByName(QStringLiteral("1")).SetAsFloat(sequencial);
        marca->ExecSQL();
    }
}
