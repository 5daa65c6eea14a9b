#pragma once
// A database with the suite schema, "Data_Base" attached, the scripted dialogs, the reports captured,
// builders of printed standalone notes, and the host's certificate screen run on them.

#include "host/screens/certificado_inspecao.h"
#include "platform/db/database.h"
#include "platform/report/report_output.h"
#include "platform/report/report_page.h"
#include "platform/ui/scripted_dialogs.h"
#include "support/testdb.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// Texts in failure messages as text.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace certificates_test {

using Tela = TF_Rel_Nota_Avulsa_Certificado_Inspecao;
using Layout = void (*)(Tela**);

class CaptureOutput : public tavro::report::ReportOutput {
public:
    void print(const tavro::report::ReportDocument& document, const tavro::report::PrintJob& job) override;
    bool preview(const tavro::report::ReportDocument& document, const tavro::report::PrintJob& job,
                 tavro::report::PrintButton button) override;
    std::vector<tavro::report::ReportDocument> reports;
    std::vector<bool> previews;
};

struct Item {
    QString descricao;
    double produto = 0;  // 0: none (the item's own description and unit)
    double quantidade = 1;
    double peso = 10;
};

class CertificateFixture : public ::testing::Test {
protected:
    CertificateFixture();
    ~CertificateFixture() override;

    void exec(const QString& sql);
    QVariant scalar(const QString& sql);

    // A company with its city and S.I.F.; imprimeDados: IMPRIME_DADOS_CERTIFICADO (-1: null).
    void empresa(double codigo, int imprimeDados = 0);
    void produto(double codigo, int comestivel, const QString& descricaoCertificado = QString());
    // A printed standalone note of the company for client 1 (or `cliente`).
    void nota(double sequencial, double numero, const std::vector<Item>& itens, double empresa = 1, double cliente = 1);
    // n items "ITEM 01".. of product 100 (edible), weight 10 * i, quantity i.
    static std::vector<Item> itens(int n, double produto = 100);
    // A text of n characters: "OBS" and digits, so every position is known.
    static QString texto(int n);
    void metodoC(bool on);

    // The host's sequence: the screen on the note with the values, the print button pressed.
    // Returns the report's pages (none when the layout printed nothing).
    const tavro::report::ReportDocument* imprime(const QString& exportacao, Layout layout, double nota,
                                                 const QList<QPair<QString, QString>>& valores = {});
    // A fingerprint of every row of the tables the layouts read.
    QString fotografia();

    // The text of a page at row, column, length characters ("" past the page's lines).
    static QString cells(const tavro::report::ReportDocument& d, int page, int row, int column, int length);
    static QString line(const tavro::report::ReportDocument& d, int page, int row);
    // The attributes' pitch of the cell.
    static tavro::report::Pitch pitch(const tavro::report::ReportDocument& d, int page, int row, int column);

    tavro::test::FreshDatabase fresh;
    QSqlDatabase conn;
    TDbHandle handle;
    std::unique_ptr<TDatabase> database;
    tavro::ui::ScriptedDialogs dialogs;
    std::unique_ptr<tavro::ui::ScopedDialogs> scopedDialogs;
    CaptureOutput output;
    tavro::report::ReportOutput* previousOutput = nullptr;
    std::unique_ptr<Tela> tela;
};

// A weight as ",0.000" right-justified to the width, in the Brazilian separators.
QString peso(double v, int largura = 15);
// The weights of the items `de` to `ate` of CertificateFixture::itens.
double soma(int de, int ate);

// Today's day, month name and year as the forms print them.
QString hojeDia();
QString hojeMes();
QString hojeAno();

}  // namespace certificates_test
