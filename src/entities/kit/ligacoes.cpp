/*
 * Builds bound controls from TLigacao rows and finds captions on screens already built. LigaGrupos
 * looks up each row's form by group name, has CriaControle make the widget for its type and, when
 * a button or description belongs beside it, has LinhaDoControle wrap them in one line.
 * RotuloNaTela goes the other way, from a dataset column to the caption shown for it, and depends
 * on those lines being plain QWidgets. AoSair is separate: it runs a callback when the focus
 * leaves an area.
 */
#include "entities/kit/ligacoes.h"

#include "entities/componentes.h"
#include "platform/ui/application.h"
#include "platform/ui/dbcontrols.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>

namespace tavro::entities {

using namespace tavro::ui;

namespace {

// Returns the control in its own type, so a caller can go on with setters of that type.
template <class C> C* Ligado(C* controle, TDataSource* fonte, const char* coluna)
{
    controle->SetDataSource(fonte);
    controle->SetDataField(QString::fromLatin1(coluna));
    return controle;
}

// A bound control's caption: a box's or group's own text, else its label's, or the label of the
// line it sits in with its search button and description.
QString RotuloDoControle(QWidget* controle)
{
    QString rotulo;
    if (auto* marca = qobject_cast<QCheckBox*>(controle))
        rotulo = marca->text();
    else if (auto* grupo = qobject_cast<QGroupBox*>(controle))
        rotulo = grupo->title();
    else
        rotulo = LabelCaption(controle);
    QWidget* linha = controle->parentWidget();
    // A control wrapped by LinhaDoControle has no label of its own, because addRow gave the label
    // to the line. The metaObject test refuses parents with a meta-object of their own, such as a
    // group box, whose label would not be this control's.
    if (rotulo.isEmpty() && linha && !linha->isWindow() && linha->metaObject() == &QWidget::staticMetaObject)
        rotulo = LabelCaption(linha);
    // Drops the shortcut mark: "&Nome" gives "Nome".
    return rotulo.remove(QLatin1Char('&')).trimmed();
}

}  // namespace

QWidget* CriaControle(QWidget* pai, TDataSource* fonte, const TLigacao& l)
{
    QWidget* w = nullptr;
    switch (l.tipo) {
    case TTipoLigacao::Marca: {
        auto* c = Ligado(new TDBCheckBox(pai), fonte, l.coluna);
        c->setText(QString::fromUtf8(l.rotulo));
        w = c;
        break;
    }
    case TTipoLigacao::Texto: w = Ligado(new TDBText(pai), fonte, l.coluna); break;
    case TTipoLigacao::Memo: w = Ligado(new TDBMemo(pai), fonte, l.coluna); break;
    case TTipoLigacao::Lista: w = Ligado(new TDBComboBox(pai, TDBComboBox::csDropDown), fonte, l.coluna); break;
    case TTipoLigacao::Numero: {
        auto* n = Ligado(new TDBNumEdit(pai), fonte, l.coluna);
        n->SetDecimals(4);
        w = n;
        break;
    }
    case TTipoLigacao::Data: w = Ligado(new TDBDateEdit(pai), fonte, l.coluna); break;
    // Types without a case above share TDBEdit. SoLeitura passes two of the tests below and ends
    // both disabled and read-only, while Inativo is only disabled.
    default: {
        auto* e = Ligado(new TDBEdit(pai), fonte, l.coluna);
        if (l.tipo == TTipoLigacao::Maiusculas)
            e->SetCharCase(TEditCharCase::ecUpperCase);
        else if (l.tipo == TTipoLigacao::Minusculas)
            e->SetCharCase(TEditCharCase::ecLowerCase);
        if (l.tipo == TTipoLigacao::Inativo || l.tipo == TTipoLigacao::SoLeitura)
            e->setEnabled(false);
        if (l.tipo == TTipoLigacao::SoLeitura)
            e->SetReadOnly(true);
        w = e;
        break;
    }
    }
    w->setObjectName(QString::fromLatin1(l.nome));
    return w;
}

QWidget* LinhaDoControle(QWidget* pai, TDataSource* fonte, const TLigacao& l, QWidget* controle,
                         const std::function<void(QHBoxLayout*)>& aoLado)
{
    auto* linha = new QWidget(pai);
    auto* h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(controle, 1);
    if (l.botao)
        h->addWidget(NovoBotao(linha, l.botao, QStringLiteral("...")));
    // The caller's widgets go after the row's own button and before the description.
    if (aoLado)
        aoLado(h);
    if (l.texto) {
        auto* t = Ligado(new TDBText(linha), fonte, l.colunaTexto);
        t->setObjectName(QString::fromLatin1(l.texto));
        // Stretch 2 against the control's 1: of 300 pixels shared by the two, the control gets
        // about 100 and the description about 200. Buttons have no stretch and keep their size.
        h->addWidget(t, 2);
    }
    return linha;
}

void LigaGrupos(const QHash<QString, QFormLayout*>& grupos, std::span<const TLigacao> ligacoes, TDataSource* fonte,
                const char* comBotao, QWidget* botao)
{
    for (const TLigacao& l : ligacoes) {
        // Every grupo in the table must be a key of grupos, and its form must already be installed
        // on a widget, which becomes the parent of the new controls.
        QFormLayout* form = grupos.value(QString::fromLatin1(l.grupo));
        QWidget* pai = form->parentWidget();
        QWidget* w = CriaControle(pai, fonte, l);
        // A check box shows its caption itself, so the label stays empty; a botao or texto given
        // in such a row is not used.
        if (l.tipo == TTipoLigacao::Marca) {
            form->addRow(QString(), w);
            continue;
        }
        // qstrcmp accepts null, so a null comBotao matches no named row and botao is then left
        // where it is.
        const bool comOBotao = qstrcmp(l.nome, comBotao) == 0;
        QWidget* linha = l.botao || l.texto || comOBotao ? LinhaDoControle(pai, fonte, l, w,
                                                                           [&](QHBoxLayout* h) {
                                                                               // Adding the ready-made button to the layout also
                                                                               // reparents it into this line.
                                                                               if (comOBotao)
                                                                                   h->addWidget(botao);
                                                                           })
                                                         : w;
        form->addRow(QString::fromUtf8(l.rotulo), linha);
    }
}

ui::TDBRadioGroup* CriaGrupo(QWidget* pai, TDataSource* fonte, const QString& nome, const QString& titulo, const QString& coluna,
                             const QStringList& itens, const QStringList& valores)
{
    auto* g = new ui::TDBRadioGroup(pai);
    g->setObjectName(nome);
    g->setTitle(titulo);
    g->SetItems(itens);
    g->SetValues(valores);
    g->SetDataSource(fonte);
    g->SetDataField(coluna);
    return g;
}

QString RotuloNaTela(const TDataSet& ds, const QString& coluna)
{
    // The window of the dataset's nearest widget ancestor is searched first, then the other
    // top-level windows. When two windows show the same column, the caption on the dataset's own
    // screen wins.
    QList<QWidget*> janelas;
    for (QObject* dono = ds.parent(); dono; dono = dono->parent())
        if (auto* w = qobject_cast<QWidget*>(dono)) {
            janelas << w->window();
            break;
        }
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!janelas.contains(w))
            janelas << w;
    for (QWidget* janela : janelas)
        for (const TFieldDataLink* l : janela->findChildren<TFieldDataLink*>()) {
            // The link's parent is taken as the bound control; links owned by anything but a
            // widget are passed over.
            auto* controle = qobject_cast<QWidget*>(l->parent());
            if (!controle || l->DataSet() != &ds || l->FieldName().compare(coluna, Qt::CaseInsensitive) != 0)
                continue;
            // A match without a caption does not end the search, as another control on the same
            // column may have one.
            const QString rotulo = RotuloDoControle(controle);
            if (!rotulo.isEmpty())
                return rotulo;
        }
    return QString();
}

void AoSair(QWidget* area, std::function<void()> saida)
{
    auto dentro = [area](QWidget* w) { return w && (w == area || area->isAncestorOf(w)); };
    // With area as the context object the connection ends when area is destroyed, so the captured
    // pointer is not used after that.
    QObject::connect(qApp, &QApplication::focusChanged, area, [area, dentro, saida](QWidget* antes, QWidget* agora) {
        // Only a move to a widget outside the area in the same window counts as leaving. agora is
        // null when the application loses the focus, and a dialog is another window, so neither
        // switching programs nor opening a lookup runs saida.
        if (dentro(antes) && agora && !dentro(agora) && agora->window() == area->window())
            ui::guard(area, saida);
    });
}

ui::TDBRadioGroup* CriaGrupo(QWidget* pai, TDataSource* fonte, const char* nome, const char* titulo, const char* coluna,
                             const QStringList& itens, const QStringList& valores)
{
    return CriaGrupo(pai, fonte, QString::fromLatin1(nome), QString::fromUtf8(titulo), QString::fromLatin1(coluna), itens,
                     valores);
}

QFormLayout* Formulario(QWidget* pai, QBoxLayout* onde)
{
    // Installs the layout on pai, which must not have one yet. With onde null the caller places
    // pai itself.
    auto* f = new QFormLayout(pai);
    f->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    if (onde)
        onde->addWidget(pai);
    return f;
}

QFormLayout* FormularioCaixa(QWidget* pai, const char* titulo, QBoxLayout* onde)
{
    // The form's parent widget is the new box, not pai, so controls LigaGrupos creates for this
    // form land inside the box.
    return Formulario(new QGroupBox(QString::fromUtf8(titulo), pai), onde);
}

}  // namespace tavro::entities
