#pragma once
// A database with the suite schema, "Data_Base" attached to it, the scripted dialogs, the reports
// captured, and builders of the rows an outbound note is printed from.

#include "host/nota_faturada.h"
#include "platform/db/database.h"
#include "platform/report/report_output.h"
#include "platform/ui/scripted_dialogs.h"
#include "support/testdb.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace outbound_test {

// The reports closed during a test, with how they were closed.
struct Captured {
    tavro::report::ReportDocument document;
    bool previewed = false;
    tavro::report::PrintButton button = tavro::report::PrintButton::Active;
    bool fromPreview = false;  // printed by the preview's print button
    tavro::report::PrintJob job;  // where the report went
};

class CaptureOutput : public tavro::report::ReportOutput {
public:
    void print(const tavro::report::ReportDocument& document, const tavro::report::PrintJob& job) override;
    bool preview(const tavro::report::ReportDocument& document, const tavro::report::PrintJob& job,
                 tavro::report::PrintButton button) override;
    std::vector<Captured> reports;
    std::function<void()> onPrint;    // runs inside print, before the pages are taken
    std::function<bool()> onPreview;  // runs while the preview is shown; true presses its print button
};

struct Item {
    double codigo;
    QString descricao;
    double quantidade = 1;
    double peso = 10;
    double unitario = 10;
    double total = 100;
    double aliquota = 12;
};

struct Nota {
    explicit Nota(double s) : sequencial(s) {}
    double sequencial;
    double empresa = 1;
    double pedido = 0;          // 0: same as sequencial
    QString situacao = "G";
    double numero = 0;          // NOTA_SAIDA, 0 = null
    QString tipoPessoa = "J";
    double frete = 0;
    double romaneio = 0;        // 0: none
    QString observacoesCorpo;
    std::vector<Item> itens;
    std::vector<QPair<QString, double>> titulos;  // number, value
};

class OutboundFixture : public ::testing::Test {
protected:
    OutboundFixture();
    ~OutboundFixture() override;

    // Runs SQL on the test's connection; fails the test on error.
    void exec(const QString& sql);
    QVariant scalar(const QString& sql);

    void empresa(double codigo, double ultimoNumero, bool comSequencia = true);
    void nota(const Nota& n);
    // Observation of the ICMS group of every product of the note.
    void observacaoGrupo(double sequencialNota, const QString& texto);
    void seleciona(const QList<double>& keys, int chave = 0);
    // The customers' SUFRAMA registration "123" valid until the date (YYYY-MM-DD); nullptr: none.
    void suframa(const char* validade);
    // What the database holds of a note and its company.
    QVariant numero(double sequencial);  // NOTA_SAIDA
    QString situacao(double sequencial);
    QString titulos(double sequencial);  // the note's titles' numbers, in order
    double sequencia(double empresaCodigo = 1);  // the company's last number
    // Another session numbers a note of the company as a workstation does (sequence lock waited
    // for one second, next number stored, note marked printed, committed); the number, or 0 with
    // the error in erro.
    double outraSessaoNumera(double empresaCodigo, double sequencialNota, QString* erro);
    // The setup dialog answered once more: printed, previewed or cancelled.
    void expectSetup(bool accepted = true, bool preview = false);

    // The text of a report page at row, column, length characters.
    static QString cells(const tavro::report::ReportDocument& d, int page, int row, int column, int length);
    static QString line(const tavro::report::ReportDocument& d, int page, int row);

    tavro::test::FreshDatabase fresh;
    QSqlDatabase conn;
    TDbHandle handle;
    std::unique_ptr<TDatabase> database;
    tavro::ui::ScriptedDialogs dialogs;
    std::unique_ptr<tavro::ui::ScopedDialogs> scopedDialogs;
    CaptureOutput output;
    tavro::report::ReportOutput* previousOutput = nullptr;
    std::unique_ptr<TF_Nota_Faturada> tela;
    TF_Nota_Faturada* referencia = nullptr;
};

}  // namespace outbound_test

// QString in test messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE
