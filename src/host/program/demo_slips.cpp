/*
 * Turns the lines of a demo plan into bank slips, remittance files and read-back return files,
 * with the collections' text reports beside them. A slip line reads one title from the database,
 * fills an engine TgbTitulo from the row and the line's settings, writes its PDF and picture, and
 * keeps the title in memory. A remittance line gathers the kept titles of one bank, so the slips
 * it should hold must stand above it in the plan. A return line needs no slips: it reads a copy of
 * a file from the plan's folder, and its report is parsed into occurrences. A failure part way
 * leaves the files already written where they are.
 */
#include "host/program/demo_slips.h"

#include "bankslips/model.h"
#include "host/program/demo_plan.h"
#include "host/program/host_session.h"
#include "platform/core/exceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <memory>

namespace tavro::host {

namespace {

// Built on first use and then shared, so amounts look the same whatever locale the machine runs
// in.
const QLocale& brazil()
{
    static const QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    return locale;
}

// "CODE-DIGIT" as its two parts (no hyphen: no digit).
QPair<QString, QString> codeAndDigit(const QString& value)
{
    // The last hyphen splits, so earlier ones stay in the first part: "12-34-5" gives "12-34" and
    // "5". An empty value gives two empty parts.
    const int hyphen = value.lastIndexOf(QLatin1Char('-'));
    return hyphen < 0 ? qMakePair(value, QString()) : qMakePair(value.left(hyphen), value.mid(hyphen + 1));
}

// The inner joins drop a title that has no order, while a missing customer, company or invoice
// just leaves nulls. An order with several invoices would give several rows; the sort and the
// limit keep the one with the lowest sequence. The company's name needs the alias EMPRESA because
// the customer has a RAZAO_SOCIAL too and fillTitle reads the columns by name.
const QStringList kTitulo = {
    "SELECT T.NUMERO_TITULO, T.DATA_VENCIMENTO, T.VALOR, E.RAZAO_SOCIAL EMPRESA, C.RAZAO_SOCIAL, C.NOME,",
    "       C.TIPO_PESSOA, C.CGC, C.ENDERECO, C.BAIRRO, C.CEP, C.CIDADE, C.UF, N.NOTA_SAIDA, N.DATA_EMISSAO",
    "  FROM TAVRO_FIN.TITULO_RECEBER T",
    "  JOIN TAVRO_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER",
    "  JOIN TAVRO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = R.SEQUENCIAL_PEDIDO",
    "  LEFT JOIN TAVRO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE",
    "  LEFT JOIN TAVRO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA",
    "  LEFT JOIN TAVRO_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO",
    " WHERE T.SEQUENCIAL_TITULO_RECEBER = :titulo",
    " ORDER BY N.SEQUENCIAL_NOTA_SAIDA",
    " LIMIT 1",
};

// The title of a slip line: its values from the database, the account from the line.
void fillTitle(TgbTitulo& t, QSqlDatabase db, const QString& key, const QString& bank, const QHash<QString, QString>& values)
{
    QSqlQuery q(db);
    prepareOrThrow(q, kTitulo.join(QLatin1Char('\n')), QStringLiteral("Reading the title %1").arg(key));
    // The key travels as a double, exact for whole numbers up to 2^53. Text that is no number
    // converts to 0, so the query then looks for title 0.
    q.bindValue(QStringLiteral(":titulo"), key.toDouble());
    if (!q.exec())
        throw Exception(QStringLiteral("Reading the title %1: %2").arg(key, q.lastError().text()));
    if (!q.next())
        throw Exception(QStringLiteral("The title %1 is not in the database, or has no order").arg(key));
    // Reads the row q stands on, so it may be used only after next() succeeded. A null becomes an
    // empty string, which spares the left-joined columns a check of their own.
    auto text = [&](const char* column) { return q.value(QString::fromLatin1(column)).toString().trimmed(); };

    TgbCedente& cedente = t.Cedente();
    cedente.Nome = text("EMPRESA");
    cedente.TipoInscricao = tiPessoaJuridica;
    // A name the plan line leaves out gives an empty string from values, so no account setting is
    // required here; the field is simply set empty.
    cedente.NumeroCPFCGC = values.value(QStringLiteral("cnpj"));
    const auto codigoCedente = codeAndDigit(values.value(QStringLiteral("cedente")));
    cedente.CodigoCedente = codigoCedente.first;
    cedente.DigitoCodigoCedente = codigoCedente.second;
    cedente.CodigoConvenio = values.value(QStringLiteral("convenio"));
    TgbContaBancaria& conta = cedente.ContaBancaria();
    conta.Banco.SetCodigo(bank);
    const auto agencia = codeAndDigit(values.value(QStringLiteral("agencia")));
    conta.CodigoAgencia = agencia.first;
    conta.DigitoAgencia = agencia.second;
    conta.PostoAgencia = values.value(QStringLiteral("posto"));
    const auto numeroConta = codeAndDigit(values.value(QStringLiteral("conta")));
    conta.NumeroConta = numeroConta.first;
    conta.DigitoConta = numeroConta.second;

    TgbPessoa& sacado = t.Sacado;
    // A company name that is null or blank after trimming counts as missing, and NOME takes its
    // place.
    sacado.Nome = text("RAZAO_SOCIAL").isEmpty() ? text("NOME") : text("RAZAO_SOCIAL");
    const QString tipo = text("TIPO_PESSOA");
    // Anything but J or F ends as tiOutro, including the empty text of an order without a
    // customer.
    sacado.TipoInscricao = tipo == QLatin1String("J") ? tiPessoaJuridica : tipo == QLatin1String("F") ? tiPessoaFisica : tiOutro;
    sacado.NumeroCPFCGC = text("CGC");
    sacado.Endereco().Rua = text("ENDERECO");
    sacado.Endereco().Bairro = text("BAIRRO");
    sacado.Endereco().Cidade = text("CIDADE");
    sacado.Endereco().SetEstado(text("UF"));
    sacado.Endereco().SetCEP(text("CEP"));

    // SeuNumero holds the database key and NumeroDocumento the title's own number. DemoSlip shows
    // the two separately, as title and number, so they must not be swapped.
    t.SeuNumero = key;
    t.NumeroDocumento() = text("NUMERO_TITULO");
    t.NossoNumero = values.value(QStringLiteral("nosso"));
    t.Carteira = values.value(QStringLiteral("carteira"));
    t.Parcela() = values.value(QStringLiteral("parcela"));
    t.EspecieDocumento = edDuplicataMercantil;
    t.AceiteDocumento() = adNao;
    t.DataVencimento = DayNumberFromDate(q.value(QStringLiteral("DATA_VENCIMENTO")).toDate());
    // Without an invoice the date is null and so invalid, and the due date stands in for it: a
    // title due on 10 May then has 10 May as document date and processing date too.
    const QDate emissao = q.value(QStringLiteral("DATA_EMISSAO")).toDate();
    t.DataDocumento() = t.DataProcessamento() = emissao.isValid() ? DayNumberFromDate(emissao) : t.DataVencimento;
    t.ValorDocumento = CurrencyFromDouble(q.value(QStringLiteral("VALOR")).toDouble());
    // The reference line depends on an invoice being there; the 30-day line below is added in
    // either case.
    if (!text("NOTA_SAIDA").isEmpty())
        t.Instrucoes() << QStringLiteral("REFERENTE À NOTA FISCAL %1").arg(text("NOTA_SAIDA"));
    t.Instrucoes() << QStringLiteral("NÃO RECEBER APÓS 30 DIAS DO VENCIMENTO");
}

// Writes UTF-8 with a single line feed after each line, the last one included. The file is not
// opened in text mode, so no platform turns that into CR LF, and an earlier report is emptied
// first.
void writeLines(const QString& path, const QStringList& lines)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Exception(QStringLiteral("Cannot write %1: %2").arg(path, f.errorString()));
    for (const QString& l : lines)
        f.write(l.toUtf8() + '\n');
}

// Moves a file into place, replacing what is there (a copy when the folders are on other disks).
void moveFile(const QString& from, const QString& to)
{
    // QFile's rename and copy both refuse a target that exists, so it has to go first. When there
    // is none, remove returns false, which is of no interest here.
    QFile::remove(to);
    if (QFile::rename(from, to))
        return;
    if (!QFile::copy(from, to))
        throw Exception(QStringLiteral("Cannot move %1 to %2").arg(from, to));
    // Reached only after a successful copy, so a move that fails leaves the source in place.
    QFile::remove(from);
}

QString amount(TCurrency value)
{
    // Two decimals, a point between thousands and a decimal comma: 1234.5 becomes 1.234,50.
    return brazil().toString(CurrencyToDouble(value), 'f', 2);
}

}  // namespace

// An occurrence line opens an entry and the number lines after it fill that entry, so the order of
// the report's lines matters. Number lines ahead of the first occurrence are skipped, and an entry
// without them keeps empty numbers. The labels must match the report to the character, padding
// included; a change there makes lines drop out without an error.
QList<DemoOccurrence> occurrencesOfReport(const QStringList& report)
{
    QList<DemoOccurrence> list;
    // Cuts at the first colon, so a value that holds colons itself stays whole.
    auto valueOf = [](const QString& line) { return line.mid(line.indexOf(QLatin1Char(':')) + 1).trimmed(); };
    for (const QString& line : report) {
        if (line.startsWith(QStringLiteral("Tipo ocorrência  :")))
            list << DemoOccurrence{QString(), QString(), valueOf(line)};
        else if (!list.isEmpty() && line.startsWith(QStringLiteral("Seu número       :")))
            list.last().yourNumber = valueOf(line);
        else if (!list.isEmpty() && line.startsWith(QStringLiteral("Nosso número     :")))
            list.last().ourNumber = valueOf(line);
    }
    return list;
}

DemoSlips runDemoSlips(QSqlDatabase db, const QString& planPath, const QString& outDir)
{
    const QString folder = QFileInfo(planPath).absolutePath();
    const QString slipsDir = QDir(outDir).filePath(QStringLiteral("slips"));
    // mkpath also succeeds when the folder is already there, so a further run writes into the same
    // one.
    if (!QDir().mkpath(slipsDir))
        throw Exception(QStringLiteral("Cannot create the folder %1").arg(slipsDir));

    DemoSlips result;
    // Owns the titles until the whole plan has run, since a remittance line may ask for a slip
    // made many lines earlier.
    std::vector<std::unique_ptr<TgbTitulo>> titles;  // in plan order
    forEachDemoLine(planPath, [&](int, const QStringList& words, const QString&) {
        try {
            const QString& what = words[0];
            if (what == QLatin1String("slip") && words.size() >= 3) {
                QHash<QString, QString> values;
                for (const QString& w : words.mid(3)) {
                    // The first equals sign splits, so "nosso=12=3" sets nosso to "12=3". A
                    // missing sign gives -1 and an empty name gives 0; both are refused. A name
                    // given twice keeps its last value, and one that fillTitle does not look up
                    // has no effect.
                    const int eq = w.indexOf(QLatin1Char('='));
                    if (eq <= 0)
                        throw Exception(QStringLiteral("NAME=VALUE expected, not %1").arg(w));
                    values.insert(w.left(eq), w.mid(eq + 1));
                }
                auto t = std::make_unique<TgbTitulo>();
                fillTitle(*t, db, words[1], words[2], values);
                DemoSlip s;
                s.title = words[1];
                s.bank = t->Cedente().ContaBancaria().Banco.Codigo();
                s.bankName = t->Cedente().ContaBancaria().Banco.Nome();
                s.number = t->NumeroDocumento();
                s.due = DateFromDayNumber(t->DataVencimento).toString(QStringLiteral("dd/MM/yyyy"));
                s.amount = amount(t->ValorDocumento);
                s.payer = t->Sacado.Nome;
                s.digitableLine = t->CodigoBarra()->LinhaDigitavel();
                // Bank and key together make the name, so one title on two banks gets separate
                // files, while repeating a slip replaces its own.
                const QString base = QDir(slipsDir).filePath(QStringLiteral("boleto-%1-%2").arg(s.bank, s.title));
                QStringList instrucoes;
                // GerarPDF returns the path of the file it made; moving that file gives it the
                // slip's name and leaves no second copy behind.
                moveFile(t->GerarPDF(QString(), QStringLiteral("A"), instrucoes), base + QStringLiteral(".pdf"));
                if (!t->ImagemBoleto().save(base + QStringLiteral(".png")))
                    throw Exception(QStringLiteral("Cannot write %1.png").arg(base));
                s.pdf = base + QStringLiteral(".pdf");
                s.png = base + QStringLiteral(".png");
                // Recorded only once both files are written, so result.slips and titles stay in
                // step. The move below empties t, which must not be used after it.
                result.slips << s;
                titles.push_back(std::move(t));
            } else if (what == QLatin1String("remittance") && words.size() == 2) {
                const QString bank = words[1];
                TgbCobranca c;
                c.NomeArquivo = QDir(slipsDir).filePath(QStringLiteral("remessa-%1.rem").arg(bank));
                c.NumeroArquivo = 1;
                c.DataArquivo = DayNumberFromDateTime(QDateTime::currentDateTime());
                c.LayoutArquivo = laCNAB400;
                c.TipoMovimento = tmRemessa;
                // The bank is compared as text with the code the engine reports, so the remittance
                // line must spell it the same way. Only slips above this line are in the list;
                // with no match GerarRemessa is still called, on an empty collection.
                for (const auto& t : titles)
                    if (t->Cedente().ContaBancaria().Banco.Codigo() == bank)
                        c.Titulos.Add(*t);
                if (!c.GerarRemessa())
                    throw Exception(QStringLiteral("The bank %1 wrote no remittance file").arg(bank));
                const QString report = QDir(slipsDir).filePath(QStringLiteral("remessa-%1-relatorio.txt").arg(bank));
                writeLines(report, c.Relatorio());
                result.files
                    << DemoSlipFile{QStringLiteral("remittance file of bank %1 (%2 titles)").arg(bank).arg(c.Titulos.Count()),
                                    c.NomeArquivo}
                    << DemoSlipFile{QStringLiteral("report of the remittance"), report};
            } else if (what == QLatin1String("return") && words.size() == 3) {
                // The bank only names the copy, the report and their descriptions; it is not
                // passed to the reading.
                const QString bank = words[1];
                const QString copy = QDir(slipsDir).filePath(QStringLiteral("retorno-%1.ret").arg(bank));
                // QFile::copy does not overwrite, so the copy of an earlier run has to go first.
                // The engine is pointed at the copy, not at the plan's own file.
                QFile::remove(copy);
                if (!QFile::copy(QDir(folder).filePath(words[2]), copy))
                    throw Exception(QStringLiteral("Cannot copy the return file %1").arg(words[2]));
                TgbCobranca c;
                c.NomeArquivo = copy;
                if (!c.LerRetorno())
                    throw Exception(QStringLiteral("The return file %1 was not read").arg(words[2]));
                // Taken once, after the reading, and used for both the report file and the
                // occurrences, so the two agree.
                const QStringList lines = c.Relatorio();
                const QString report = QDir(slipsDir).filePath(QStringLiteral("retorno-%1-relatorio.txt").arg(bank));
                writeLines(report, lines);
                result.occurrences << occurrencesOfReport(lines);
                result.files
                    << DemoSlipFile{QStringLiteral("return file of bank %1 (%2 titles)").arg(bank).arg(c.Titulos.Count()), copy}
                    << DemoSlipFile{QStringLiteral("report of the return"), report};
            } else {
                // A known word with the wrong number of words lands here too, as each branch tests
                // its count: "remittance" without a bank is an unknown line.
                throw Exception(QStringLiteral("unknown line"));
            }
        } catch (const EBoleto& e) {
            // Converted inside the callback, so an engine error passes through forEachDemoLine as
            // the same type as any other error of a plan line.
            throw Exception(e.Message());
        }
    });
    return result;
}

}  // namespace tavro::host
