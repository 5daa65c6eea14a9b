// Text from outside (peers, the database, files) is shown as it is: a message box and the labels of
// a screen never read it as markup or offer its links.

#include "platform/ui/dbcontrols.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tavro::ui;

namespace {

const QString kMarcacao = QStringLiteral("<a href=\"file:///etc\">x</a>");

struct Rotulo {
    QString texto;
    Qt::TextFormat formato = Qt::AutoText;
    bool links = true;
};

Rotulo Le(const QLabel* l)
{
    return {l->text(), l->textFormat(), l->openExternalLinks()};
}

}  // namespace

TEST(TextoExterno, AMessageBoxShowsMarkupAsText)
{
    std::optional<Rotulo> visto;
    int tentativas = 0;
    std::function<void()> examina = [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            if (++tentativas < 200)
                QTimer::singleShot(10, examina);
            return;
        }
        if (const auto* l = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
            visto = Le(l);
        box->buttons().first()->click();
    };
    QTimer::singleShot(0, examina);
    WidgetDialogs widgets;
    const int resultado =
        widgets.message({QStringLiteral("Erro"), QStringLiteral("Resposta do serviço: ") + kMarcacao, MsgKind::Error, kOK, 0});
    EXPECT_EQ(resultado, mrOk);
    ASSERT_TRUE(visto) << "the box was not found";
    EXPECT_EQ(visto->texto, QStringLiteral("Resposta do serviço: ") + kMarcacao);
    EXPECT_EQ(visto->formato, Qt::PlainText);
    EXPECT_FALSE(visto->links);
}

TEST(TextoExterno, AScreensLabelsShowMarkupAsText)
{
    TForm tela;
    auto* caixa = new QVBoxLayout(&tela);
    auto* descricao = new QLabel(&tela);  // a description read from the database
    descricao->setText(kMarcacao);
    auto* campo = new TDBText(&tela);
    campo->setText(kMarcacao);
    auto* rico = new QLabel(&tela);  // asked for rich text on purpose
    rico->setTextFormat(Qt::RichText);
    rico->setText(QStringLiteral("<b>negrito</b>"));
    for (QWidget* w : {static_cast<QWidget*>(descricao), static_cast<QWidget*>(campo), static_cast<QWidget*>(rico)})
        caixa->addWidget(w);
    EXPECT_EQ(campo->textFormat(), Qt::PlainText) << "a field's text is plain from the start";
    tela.show();
    QApplication::processEvents();
    for (const QLabel* l : {static_cast<QLabel*>(descricao), static_cast<QLabel*>(campo)}) {
        const Rotulo r = Le(l);
        EXPECT_EQ(r.texto, kMarcacao);
        EXPECT_EQ(r.formato, Qt::PlainText);
        EXPECT_FALSE(r.links);
    }
    // A text set after the screen is shown stays plain.
    descricao->setText(QStringLiteral("<img src=\"file:///etc/passwd\">"));
    EXPECT_EQ(descricao->textFormat(), Qt::PlainText);
    EXPECT_EQ(rico->textFormat(), Qt::RichText);
    tela.hide();
}
