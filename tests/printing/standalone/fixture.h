#pragma once
// A database with the suite schema, "Data_Base" attached to it, the scripted dialogs, the reports
// captured, the host's standalone-note screen and builders of the rows a manual note is printed
// from.

#include "host/screens/nota_avulsa.h"
#include "platform/db/database.h"
#include "platform/ui/scripted_dialogs.h"
#include "printing/common/capture.h"
#include "printing/common/fixture_base.h"
#include "support/testdb.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include <ostream>

// Test messages show texts as text.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace standalone_test {

using printing_test::cells;
using printing_test::line;

struct Item {
    QString descricao = QStringLiteral("PICANHA BOVINA");
    double total = 100;
    QString tipo = QStringLiteral("P");  // 'P' product, 'S' service
    double irrf = 0;
};

struct Nota {
    explicit Nota(double s) : sequencial(s) {}
    double sequencial;
    double empresa = 1;
    double numero = 0;  // NOTA_SAIDA, 0 = null
    QString situacao = QStringLiteral("G");
    QString origem = QStringLiteral("M");
    QString tipoPessoa = QStringLiteral("J");
    QString tipoFrete = QStringLiteral("F");  // 'C': paid by the issuer
    double frete = 0;
    bool transportadora = true;
    QString observacoesCorpo;
    QString observacoesAdicionais;
    std::vector<Item> itens;
    std::vector<QString> titulos;  // their numbers; values of 100, due 30 days apart
};
// A note of n one-line items.
Nota NotaDe(double sequencial, int itens);
// A note of one-line products and services ("SERVICO i" of i,00), number 4321.
Nota NotaComServicos(double sequencial, int produtos, int servicos);

// A text the first page holds at a line and column.
struct TextoEm {
    int linha, coluna;
    const char* texto;  // Latin-1
};
// Every text of the list at its cell of the first page.
void ConfereTextos(const tavro::report::ReportDocument& d, const std::vector<TextoEm>& textos);

class StandaloneFixture : public printing_test::Fixture {
protected:
    StandaloneFixture();
    ~StandaloneFixture() override;

    void empresa(double codigo, double ultimoNumero, bool comSequencia = true);
    void nota(const Nota& n);
    void seleciona(const QList<double>& keys);
    void controlaFormulario(int valor);
    // Removes every note, its items and titles.
    void apagaNotas();
    // An ICMS-group text that applies to the fixture's notes (product 101, CST '000', category 11),
    // of the decree's regime or not.
    void observacaoIcms(const QString& texto, int regime = 0);

    QString titulos(double sequencial);  // the note's titles' numbers, in order
    // The print dialog answered once more.
    void expectPrintDialog(bool accepted = true) { expectSetup(accepted); }

    std::unique_ptr<TF_Nota_Avulsa> tela;
};

}  // namespace standalone_test
