#pragma once
// A database with the suite schema, "Data_Base" attached to it, the scripted dialogs, the reports
// captured, and builders of the rows an outbound note is printed from.

#include "host/screens/nota_faturada.h"
#include "platform/db/database.h"
#include "platform/report/report_output.h"
#include "platform/ui/scripted_dialogs.h"
#include "printing/common/capture.h"
#include "printing/common/fixture_base.h"
#include "support/testdb.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace outbound_test {

using printing_test::Captured;
using printing_test::CaptureOutput;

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
    double pedido = 0;  // 0: same as sequencial
    QString situacao = "G";
    double numero = 0;  // NOTA_SAIDA, 0 = null
    QString tipoPessoa = "J";
    double frete = 0;
    double romaneio = 0;  // 0: none
    QString observacoesCorpo;
    std::vector<Item> itens;
    std::vector<QPair<QString, double>> titulos;  // number, value
};
// A note of `produtos` products (codes 11..., "<descricao> i"), each of total `total`.
Nota NotaDeProdutos(double sequencial, int produtos, double total = 100, const QString& descricao = QStringLiteral("CORTE"));

class OutboundFixture : public printing_test::Fixture {
protected:
    // comoBalconista: the host's session is a clerk's (printing_test::Fixture).
    explicit OutboundFixture(bool comoBalconista = false);
    ~OutboundFixture() override;

    void empresa(double codigo, double ultimoNumero, bool comSequencia = true);
    void nota(const Nota& n);
    // A note of one product and two titles, X-01 and X-02.
    void notaComTitulos(double sequencial);
    // Observation of the ICMS group of every product of the note.
    void observacaoGrupo(double sequencialNota, const QString& texto);
    void seleciona(const QList<double>& keys, int chave = 0);
    // The customers' SUFRAMA registration "123" valid until the date (YYYY-MM-DD); nullptr: none.
    void suframa(const char* validade);
    // What the database holds of a note and its company.
    QString titulos(double sequencial);  // the note's titles' numbers, in order
    // The note's situation / number / series ('-' when none) / whether its order is marked printed ("data" or '-').
    QString registro(double sequencial);
    // Another session numbers a note of the company as a workstation does (sequence lock waited
    // for one second, next number stored, note marked printed, committed); the number, or 0 with
    // the error in erro.
    double outraSessaoNumera(double empresaCodigo, double sequencialNota, QString* erro);

    // The reports captured that went to the printer (not a preview).
    int printed() const;

    // The keys selected, the print dialog (or setup) confirmed, the layout run: the one report it output.
    const tavro::report::ReportDocument& imprimeRelatorio(void (*layout)(TF_Nota_Faturada**), const QList<double>& keys);
    // The keys selected, the setup dialog answered once a note (printed, or previewed), the layout run
    // and every dialog expected shown.
    void imprimeNotas(void (*layout)(TF_Nota_Faturada**), const QList<double>& keys, bool previa = false);

    // While another workstation holds the sequence lock (taken before `durante` starts) and then
    // numbers note `nota` of company 1 with `numeroOutra`, `durante` runs; its failure is reported.
    void outraEstacaoComBloqueio(double nota, double numeroOutra, const std::function<void()>& durante);

    // The text of a report page at row, column, length characters.
    static QString cells(const tavro::report::ReportDocument& d, int page, int row, int column, int length);
    static QString line(const tavro::report::ReportDocument& d, int page, int row);
    // The text placed last at row, column (empty when none starts there) and its attributes: for
    // forms whose texts at other pitches overlap in the page's cell grid.
    static QString placed(const tavro::report::ReportDocument& d, int page, int row, int column, int* attributes = nullptr);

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
