#include "frame/u_erro.h"

#include "platform/db/query.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

using namespace tavro::ui;

namespace {

const QColor kNavy(0, 0, 128);
// The form's own size, kept while its text fits it.
constexpr int kWidth = 479;
constexpr int kHeight = 208;

// The height the memo's lines of text take at that width of text, wrapped as the memo wraps them.
int textHeight(const QPlainTextEdit& memo, const QString& text, qreal width)
{
    const QTextOption option = memo.document()->defaultTextOption();
    int height = 0;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, memo.font());
        layout.setTextOption(option);
        layout.beginLayout();
        qreal block = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLeadingIncluded(true);
            line.setLineWidth(width);
            block += line.height();
        }
        layout.endLayout();
        height += int(std::ceil(block));
    }
    return height;
}

}  // namespace

TF_Erro::TF_Erro(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("F_Erro"));
    SetCaption(QStringLiteral("Mensagem"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(kWidth, kHeight);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(48, 48));
    Image1->setAlignment(Qt::AlignTop);
    layout->addWidget(Image1);

    auto* right = new QVBoxLayout;
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    QPalette memoPal = Memo1->palette();
    memoPal.setColor(QPalette::Text, kNavy);
    memoPal.setColor(QPalette::Base, Qt::white);
    Memo1->setPalette(memoPal);
    right->addWidget(Memo1);

    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("&OK"));
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    QFont bold = SpeedButton1->font();
    bold.setBold(true);
    SpeedButton1->setFont(bold);
    QPalette buttonPal = SpeedButton1->palette();
    buttonPal.setColor(QPalette::ButtonText, kNavy);
    SpeedButton1->setPalette(buttonPal);
    SpeedButton1->setMinimumWidth(75);
    right->addWidget(SpeedButton1, 0, Qt::AlignRight);
    layout->addLayout(right, 1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1 = PopupMenu1->addAction(QStringLiteral("Copiar informações técnicas"));
    Copiarinformaestcnicas1->setObjectName(QStringLiteral("Copiarinformaestcnicas1"));
    Fechar1 = PopupMenu1->addAction(QStringLiteral("Fechar"));
    Fechar1->setObjectName(QStringLiteral("Fechar1"));
    Fechar1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    Fechar1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    Memo1->addAction(Fechar1);
    Memo1->addAction(Copiarinformaestcnicas1);
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu1->popup(Memo1->mapToGlobal(pos)); });

    on(SpeedButton1, &QToolButton::clicked, this, [this](bool) { SpeedButton1Click(SpeedButton1); });
    on(Fechar1, &QAction::triggered, this, [this](bool) { SpeedButton1Click(Fechar1); });
    on(Copiarinformaestcnicas1, &QAction::triggered, this,
       [this](bool) { Copiarinformaestcnicas1Click(Copiarinformaestcnicas1); });
}

TF_Erro::~TF_Erro() = default;

void TF_Erro::Install()
{
    QPointer<TF_Erro> self(this);
    Application().OnException = [self](QObject* sender, const std::exception& e) {
        if (self)
            self->Translate(sender, e);
        else
            Application().ShowException(e);
    };
}

QString TF_Erro::MensagemUsuario(const QString& technical)
{
    try {
        TQuery query;
        query.SetDatabaseName(QStringLiteral("Data_Base"));
        query.SQL().Add(QStringLiteral("select pkg_erro.mensagem_erro(:1) mensagem from dual"));
        query.ParamByName(QStringLiteral("1")).SetAsString(technical);
        query.Open();
        const QString message = query.IsEmpty() ? QString() : query.FieldByName(QStringLiteral("mensagem"))->AsString();
        return message.trimmed().isEmpty() ? technical : message;
    } catch (const std::exception&) {
        // The original error is what the user must see; the translation's failure adds nothing.
        return technical;
    }
}

void TF_Erro::Translate(QObject* sender, const std::exception& e)
{
    const QString text = exceptionText(e);
    if (text.contains(QLatin1String("CTB_ONLINE")) && OnContabilOnline) {
        OnContabilOnline(sender, text);
        return;
    }
    sMensagemTecnica = text;
    Memo1->setPlainText(MensagemUsuario(text));
    FitText();
    ShowModal();
}

void TF_Erro::FitText()
{
    // What the form takes around its memo, and the memo around its text.
    setFixedSize(kWidth, kHeight);
    layout()->activate();
    const QSize around = size() - Memo1->size();
    const qreal margin = Memo1->document()->documentMargin();
    const int frame = 2 * Memo1->frameWidth();
    const QString text = Memo1->toPlainText();
    // The form's height for its text at a width; the memo shows every line with none to scroll.
    const auto heightAt = [&](int width) {
        const qreal textWidth = width - around.width() - frame - 2 * margin;
        return textHeight(*Memo1, text, textWidth) + int(std::ceil(2 * margin)) + 1 + frame + around.height();
    };
    const QScreen* on = screen() ? screen() : QGuiApplication::primaryScreen();
    const QSize room = on ? on->availableGeometry().size() : QSize(kWidth, kHeight);
    if (heightAt(kWidth) <= kHeight)
        return;
    // A longer text widens the form while it would be taller than three quarters of its width,
    // within the screen; its height is what the text takes, up to the screen's.
    const int widest = std::max(kWidth, std::min(room.width(), 1000));
    int width = kWidth;
    while (width < widest && heightAt(width) > std::min(width * 3 / 4, room.height()))
        width = std::min(widest, width + 40);
    setFixedSize(width, std::max(kHeight, std::min(heightAt(width), room.height())));
}

void TF_Erro::SpeedButton1Click(QObject*)
{
    SetModalResult(mrOk);
}

void TF_Erro::Copiarinformaestcnicas1Click(QObject*)
{
    const QStringList lines{QStringLiteral("****** Mensagem Exibida ******"), Memo1->toPlainText(), QString(),
                            QStringLiteral("****** Mensagem Técnica ******"), sMensagemTecnica};
    QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
}

void TF_Erro::paintEvent(QPaintEvent* event)
{
    // The background picture: a white card with a navy band on the left and a thin frame.
    QPainter p(this);
    QLinearGradient band(0, 0, 0, height());
    band.setColorAt(0, QColor(10, 36, 106));
    band.setColorAt(1, QColor(58, 110, 165));
    p.fillRect(QRect(0, 0, 8, height()), band);
    p.setPen(QColor(10, 36, 106));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    TForm::paintEvent(event);
}
