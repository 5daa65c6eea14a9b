/*
 * Runs the certificate screen against a prepared database and catches what it prints in memory.
 * The constructor attaches the connection, the scripted dialogs and the capturing output before it
 * builds the screen, and the destructor takes them down again. A test inserts a company, products
 * and a note through the builders, then calls imprime, which drives the screen and hands back the
 * captured report. The static readers pick text and attributes out of that report by page, row and
 * column, while the free functions at the end build the expected strings. The fingerprint, taken
 * before and after printing, shows whether the data changed.
 */
#include "fixture.h"

#include "frame/rotinas.h"

#include <QDate>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>

namespace certificates_test {

// Stores a copy of the document, with false in previews at the same index. Both vectors must grow
// together, since that index is the only link between a report and the way it was requested.
void CaptureOutput::print(const tavro::report::ReportDocument& document, const tavro::report::PrintJob&)
{
    reports.push_back(document);
    previews.push_back(false);
}

bool CaptureOutput::preview(const tavro::report::ReportDocument& document, const tavro::report::PrintJob&,
                            tavro::report::PrintButton)
{
    reports.push_back(document);
    previews.push_back(true);
    return false;  // closed without printing
}

// The order matters: the connection is opened before its name goes into the handle, the handle is
// filled before the database object attaches it, and the screen is built last, when dialogs,
// output and rows are in place.
CertificateFixture::CertificateFixture()
{
    // A failure reported by the scripted dialogs becomes a non-fatal test failure, so the running
    // test continues.
    tavro::ui::ScriptedDialogs::SetReporter([](const QString& failure) { ADD_FAILURE() << failure.toStdString(); });
    conn = fresh.open(QStringLiteral("host"));
    handle.connectionName = conn.connectionName();
    database = std::make_unique<TDatabase>();
    database->SetDatabaseName(QStringLiteral("Data_Base"));
    database->AttachHandle(&handle);
    scopedDialogs = std::make_unique<tavro::ui::ScopedDialogs>(dialogs);
    // The default output is global to the process; the previous one is kept so that the destructor
    // can put it back.
    previousOutput = tavro::report::SetDefaultReportOutput(&output);
    exec("SELECT pkg_tavro.set_empresa(1)");
    exec(
        "INSERT INTO tavro_fin.cliente (codigo_cliente, nome, razao_social, endereco, cidade, uf) VALUES "
        "(1, 'CLIENTE UM', 'CLIENTE UM LTDA', 'RUA A, 10', 'CUIABA', 'MT'), "
        "(2, 'CLIENTE DOIS', 'CLIENTE DOIS SA', 'RUA B, 20', 'SINOP', 'MT')");
    tela = std::make_unique<Tela>();
}

// The screen goes first, while the database, dialogs and output it was built on still exist. The
// dialog script is verified after the screen is gone, so dialogs raised while it closes are still
// counted.
CertificateFixture::~CertificateFixture()
{
    tela.reset();
    tavro::report::SetDefaultReportOutput(previousOutput);
    scopedDialogs.reset();
    dialogs.verify();
    database.reset();
}

// A failed statement is a fatal failure, but ASSERT_TRUE returns only from this method. Callers
// continue unless they check HasFatalFailure.
void CertificateFixture::exec(const QString& sql)
{
    QSqlQuery q(conn);
    ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
}

// Gives the first column of the first row, or an invalid QVariant when the query fails or finds no
// row.
QVariant CertificateFixture::scalar(const QString& sql)
{
    QSqlQuery q(conn);
    EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    return q.next() ? q.value(0) : QVariant();
}

// The code is worked into the texts so that printed values can be traced to their company: company
// 1 becomes 'FRIGORIFICO 1' with sif '771'.
void CertificateFixture::empresa(double codigo, int imprimeDados)
{
    exec(QString("INSERT INTO tavro_fis.empresa (codigo_empresa, razao_social, uf, sif, cidade, endereco, "
                 "estabelecimento_origem) VALUES (%1, 'FRIGORIFICO %1', 'MS', '77%1', 'DOURADOS', 'ROD. %1', 'PLANTA %1')")
             .arg(codigo));
    exec(QString("INSERT INTO tavro_ven.parametros (codigo_empresa, imprime_dados_certificado) VALUES (%1, %2)")
             .arg(codigo)
             .arg(imprimeDados < 0 ? QStringLiteral("NULL") : QString::number(imprimeDados)));
}

void CertificateFixture::produto(double codigo, int comestivel, const QString& descricaoCertificado)
{
    exec(QString("INSERT INTO tavro_ven.produto (sequencial_produto, codigo_produto, descricao, comestivel, "
                 "descricao_certificado, especie_volume, codigo_produto_sif) VALUES (%1, %1, 'PRODUTO %1', %2, %3, "
                 "'CAIXAS', 'S%1')")
             .arg(codigo)
             .arg(comestivel)
             .arg(descricaoCertificado.isEmpty() ? QStringLiteral("NULL") : "'" + descricaoCertificado + "'"));
}

void CertificateFixture::nota(double sequencial, double numero, const std::vector<Item>& itens, double empresa, double cliente)
{
    exec(QString("INSERT INTO tavro_mat.nota_saida (sequencial_nota_saida, nota_saida, situacao, codigo_empresa, "
                 "codigo_cliente, data_emissao, marca, origem) VALUES (%1, %2, 'I', %3, %4, DATE '2026-12-15', 'MARCA%3', 'M')")
             .arg(sequencial)
             .arg(numero)
             .arg(empresa)
             .arg(cliente));
    // Items are numbered from 1 within the note, and the row id combines both numbers: note 10
    // gets 10001, 10002 and so on.
    int i = 0;
    for (const Item& item : itens) {
        ++i;
        exec(QString("INSERT INTO tavro_mat.item_nota_servico (id_item_nota_servico, sequencial_nota_saida, item, "
                     "codigo_produto, descricao, codigo_unidade_medida, quantidade, peso) VALUES (%1, %2, %3, %4, '%5', "
                     "'KG', %6, %7)")
                 .arg(sequencial * 1000 + i)
                 .arg(sequencial)
                 .arg(i)
                 .arg(item.produto ? QString::number(item.produto) : QStringLiteral("NULL"))
                 .arg(item.descricao)
                 .arg(item.quantidade)
                 .arg(item.peso));
    }
}

std::vector<Item> CertificateFixture::itens(int n, double produto)
{
    std::vector<Item> v;
    for (int i = 1; i <= n; ++i)
        v.push_back({QString("ITEM %1").arg(i, 2, 10, QLatin1Char('0')), produto, double(i), 10.0 * i});
    return v;
}

// The digit changes every ten characters, so a slice taken from the wrong place usually reads
// differently. From n = 3 up the result has exactly n characters, the prefix included.
QString CertificateFixture::texto(int n)
{
    QString t;
    while (t.size() < n)
        t += QString::number(t.size() / 10 % 10);
    return QStringLiteral("OBS") + t.left(n - 3);
}

void CertificateFixture::metodoC(bool on)
{
    exec(QString("UPDATE tavro.config_tavro SET calculo_faturamento = %1").arg(on ? "'METODO_C'" : "NULL"));
}

// The returned pointer refers to an element of output.reports, so it must not be used after
// another report is captured, which may move the vector's storage. Comparing the count before and
// after keeps an older report from being returned when nothing new was printed.
const tavro::report::ReportDocument* CertificateFixture::imprime(const QString& exportacao, Layout layout, double n,
                                                                 const QList<QPair<QString, QString>>& valores)
{
    const std::size_t antes = output.reports.size();
    tela->SetExportacao(exportacao, layout);
    tela->AbreNota(n);
    for (const auto& [nome, valor] : valores)
        tela->InformaValor(nome, valor);
    tela->B_VisualizaClick(tela->B_Visualiza);
    return output.reports.size() > antes ? &output.reports.back() : nullptr;
}

// Each table is reduced to one hash of its rows as text. Sorting the rows makes the hash
// independent of the order in which the server returns them, and coalesce gives an empty table a
// hash instead of null.
QString CertificateFixture::fotografia()
{
    QStringList partes;
    for (const char* tabela : {"tavro_mat.nota_saida", "tavro_mat.item_nota_servico", "tavro_ven.produto", "tavro_ven.parametros",
                               "tavro_fis.empresa", "tavro.config_tavro", "tavro_fin.cliente"})
        partes << scalar(QString("SELECT md5(coalesce(string_agg(t::text, '|' ORDER BY t::text), '')) FROM %1 t").arg(tabela))
                      .toString();
    return partes.join(QLatin1Char(','));
}

QString CertificateFixture::line(const tavro::report::ReportDocument& d, int page, int row)
{
    if (page >= d.pages.size())
        return QString();
    const tavro::report::PageGrid grid(d.geometry, d.pages.at(page));
    return row <= grid.lines() ? grid.lineText(row) : QString();
}

// Columns count from 1, so column 8 with length 7 reads string positions 7 to 13. A line that ends
// earlier gives a shorter string, not padding.
QString CertificateFixture::cells(const tavro::report::ReportDocument& d, int page, int row, int column, int length)
{
    return line(d, page, row).mid(column - 1, length);
}

tavro::report::Pitch CertificateFixture::pitch(const tavro::report::ReportDocument& d, int page, int row, int column)
{
    const tavro::report::PageGrid grid(d.geometry, d.pages.at(page));
    return grid.cell(row, column).pitch;
}

QString peso(double v, int largura)
{
    QString t = QString::number(v, 'f', 3).replace('.', ',');
    const int inteiro = int(t.indexOf(','));
    // Separators go in from right to left, so an insertion never shifts a position still to come:
    // "1234567,500" becomes "1234.567,500" at 4 and then "1.234.567,500" at 1.
    for (int p = inteiro - 3; p > 0; p -= 3)
        t.insert(p, '.');
    return t.rightJustified(largura);
}

// Both ends are included: soma(17, 20) is 170 + 180 + 190 + 200 = 740. It must follow the weight
// rule in itens.
double soma(int de, int ate)
{
    double s = 0;
    for (int i = de; i <= ate; ++i)
        s += 10.0 * i;
    return s;
}

QString hojeDia()
{
    return QString::number(QDate::currentDate().day()).rightJustified(2, QLatin1Char('0'));
}

QString hojeMes()
{
    return MesExtenso(quint8(QDate::currentDate().month()));
}

QString hojeAno()
{
    return QString::number(QDate::currentDate().year());
}

}  // namespace certificates_test
