// Renders the error dialog and a screen holding a sample of the data-aware controls and a grid,
// and checks that each picture shows something. With TAVRO_SCREENSHOT_DIR set the pictures are
// written there (tools/screenshots.sh).

#include "frame/u_erro.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/forms.h"
#include "platform/ui/memdataset.h"
#include "support/galeria.h"

#include <QDir>
#include <QFormLayout>
#include <QImage>
#include <QPlainTextEdit>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

using namespace tavro::ui;
using tavro::test::colours;
using tavro::test::shoot;

namespace {

// The dialog is filled by hand and photographed without being installed as a handler, so no
// exception or database takes part.
TEST(Gallery, ErrorDialogRendersItsMessage)
{
    TF_Erro dialog;
    dialog.sMensagemTecnica = QStringLiteral("ERROR: duplicate key value violates unique constraint \"UK_ENTIDADE_CPF\"");
    dialog.Memo1->setPlainText(QStringLiteral("Já existe uma entidade com este CPF/CNPJ."));
    const QImage image = shoot(dialog, QStringLiteral("erro"));
    // The picture is measured in device pixels: at a ratio of 2 the 479x208 dialog gives 958x416.
    EXPECT_EQ(image.size(), QSize(479, 208) * image.devicePixelRatio());
    // A blank or unpainted window would have very few colours, so the count is a cheap sign that
    // text and controls were drawn. The limit is a floor, not an exact value.
    EXPECT_GT(colours(image), 8);
}

TEST(Gallery, ControlsAndGridRender)
{
    // The values of a row follow the order of the field list. The rows differ on purpose: the
    // first is complete, the second has ATIVO at 0 and no birth date, the third has no CEP. The
    // data set and the source are declared before the form, so the controls bound to them are
    // destroyed first.
    MemDataSet data{{{QStringLiteral("CODIGO"), ftFloat},
                     {QStringLiteral("NOME"), ftString, 40},
                     {QStringLiteral("CEP"), ftString, 8},
                     {QStringLiteral("ATIVO"), ftString, 1},
                     {QStringLiteral("SITUACAO"), ftString, 1},
                     {QStringLiteral("NASCIMENTO"), ftDateTime},
                     {QStringLiteral("LIMITE"), ftFloat},
                     {QStringLiteral("OBS"), ftString, 200}},
                    {{1.0, QStringLiteral("FRIGORÍFICO SERRANO LTDA"), QStringLiteral("89010025"), QStringLiteral("1"),
                      QStringLiteral("A"), QDateTime(QDate(1980, 2, 1), QTime(0, 0)), 150000.0, QStringLiteral("Cliente antigo")},
                     {2.0, QStringLiteral("ANA PAULA DE SOUZA"), QStringLiteral("88015100"), QStringLiteral("0"),
                      QStringLiteral("D"), QVariant(), 2500.5, QString()},
                     {3.0, QStringLiteral("COOPERATIVA VALE VERDE"), QVariant(), QStringLiteral("1"), QStringLiteral("A"),
                      QVariant(), 98000.0, QString()}}};
    data.Open();
    data.FieldByName(QStringLiteral("LIMITE"))->SetDisplayFormat(QStringLiteral(",#0.00"));
    TDataSource source;
    source.SetDataSet(&data);

    TForm form;
    form.SetCaption(QStringLiteral("Entidade"));
    auto* layout = new QVBoxLayout(&form);
    auto* pages = new TPageControl(&form);
    layout->addWidget(pages);
    TTabSheet* geral = pages->AddPage(QStringLiteral("Geral"));
    pages->AddPage(QStringLiteral("Documentos"));
    auto* fields = new QFormLayout(geral);
    // Returns the control with its own type, so a call can stand inside addRow or be followed by
    // setters of that class.
    auto bind = [&](auto* control, const char* field) {
        control->SetDataSource(&source);
        control->SetDataField(QString::fromLatin1(field));
        return control;
    };
    auto* nome = bind(new TDBEdit(geral), "NOME");
    nome->SetCharCase(TEditCharCase::ecUpperCase);
    fields->addRow(QStringLiteral("Nome"), nome);
    auto* cep = bind(new TDBEdit(geral), "CEP");
    // The field holds eight digits and no hyphen, so the hyphen in the displayed code comes from
    // the mask.
    cep->SetEditMask(QStringLiteral("00000-000;0;_"));
    fields->addRow(QStringLiteral("CEP"), cep);
    fields->addRow(QStringLiteral("Nascimento"), bind(new TDBDateEdit(geral), "NASCIMENTO"));
    fields->addRow(QStringLiteral("Limite"), bind(new TDBNumEdit(geral), "LIMITE"));
    auto* ativo = bind(new TDBCheckBox(geral), "ATIVO");
    ativo->setText(QStringLiteral("Ativo"));
    fields->addRow(QString(), ativo);
    auto* situacao = bind(new TDBRadioGroup(geral), "SITUACAO");
    situacao->setTitle(QStringLiteral("Situação"));
    situacao->SetItems({QStringLiteral("Ativo"), QStringLiteral("Desligado")});
    // Values pair with the items by position: A selects Ativo and D selects Desligado. Both lists
    // must keep the same order and length.
    situacao->SetValues({QStringLiteral("A"), QStringLiteral("D")});
    fields->addRow(QString(), situacao);
    // Bound to the same field as the radio group, so two kinds of control show one value side by
    // side.
    auto* combo = bind(new TDBComboBox(geral), "SITUACAO");
    combo->SetItems({QStringLiteral("A"), QStringLiteral("D")});
    fields->addRow(QStringLiteral("Código"), combo);
    fields->addRow(QStringLiteral("Observação"), bind(new TDBMemo(geral), "OBS"));
    fields->addRow(QStringLiteral("Código"), bind(new TDBText(geral), "CODIGO"));

    auto* grid = new TDBGrid(&form);
    grid->setObjectName(QStringLiteral("pGrid"));
    // Band is an index into the list filled further down: 0 is Entidade and 1 is Crédito.
    // Reordering that list moves the columns to another heading.
    grid->AddColumn(QStringLiteral("CODIGO"), QStringLiteral("Código"), 60)->Band = 0;
    TColumn* name = grid->AddColumn(QStringLiteral("NOME"), QStringLiteral("Nome"), 220);
    name->Band = 0;
    name->FooterCountFormat = QStringLiteral("Total:,0");
    TColumn* check = grid->AddColumn(QStringLiteral("ATIVO"), QStringLiteral("Ativo"), 50);
    check->Kind = TColumnKind::ckCheckBox;
    check->Band = 1;
    grid->AddColumn(QStringLiteral("LIMITE"), QStringLiteral("Limite"), 110)->Band = 1;
    grid->Bands() << TBand{QStringLiteral("Entidade"), true} << TBand{QStringLiteral("Crédito"), true};
    grid->SetNewItemRow(true);
    grid->SetTitleBold(true);
    grid->SetRowSelect(true);
    grid->SetDataSource(&source);
    // The colour depends on the ATIVO value of the row, whichever column is being drawn. In this
    // data that turns the second row red, and an empty value would do the same.
    grid->OnCustomDrawCell = [](TDBGrid*, TCellDraw& cell) {
        if (cell.Value(QStringLiteral("ATIVO")).toString() != QLatin1String("1"))
            cell.TextColor = Qt::red;
    };
    // Bands() was filled in place through the returned list, so the grid is told of the change
    // before the picture is taken.
    grid->BandsChanged();
    layout->addWidget(grid);
    form.resize(640, 640);
    const QImage image = shoot(form, QStringLiteral("controles"));
    EXPECT_GT(colours(image), 16);
    // Column 1 is NOME, the one with the count format. Three records give Total:3, and the row for
    // new items, switched on above, is not counted.
    EXPECT_EQ(grid->FooterText(1), QStringLiteral("Total:3"));
}

}  // namespace
