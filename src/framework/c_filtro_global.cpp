#include "framework/c_filtro_global.h"

#include "frame/u_tavro.h"
#include "framework/fw_controls.h"
#include "framework/sql_markers.h"
#include "platform/db/query.h"
#include "platform/db/strings.h"
#include "platform/ui/classname.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>

using namespace tavro;
using namespace tavro::framework;

namespace {
QToolButton* botao(QWidget* parent, const char* name, const QString& caption, const QString& hint = {})
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    ui::SetClassName(b, "TSpeedButton");
    b->setText(caption);
    b->setToolTip(hint);
    return b;
}

QString texto(const QString& s)
{
    QString inner = s;
    inner.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + inner + QLatin1Char('\'');
}
}  // namespace

TF_FiltroGlobal::TF_FiltroGlobal(QWidget* owner) : TForm(owner)
{
    QVBoxLayout* layout = PreparaForm(this, "F_FiltroGlobal", QStringLiteral("Filtro"), 477, 348);
    QWidget* toolBar = NovoPainelToolBar(this, layout);
    B_OK = NovoSpeedButton(toolBar, "B_OK", QStringLiteral("&OK"));
    B_Cancela = NovoSpeedButton(toolBar, "B_Cancela", QStringLiteral("&Cancela"));
    FechaToolBar(toolBar);
    Query1 = new TQuery(this);
    Query1->SetDatabaseName(QStringLiteral("Data_Base"));

    auto* pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(pages, 1);
    auto* tab1 = new QWidget;
    tab1->setObjectName(QStringLiteral("TabSheet1"));
    pages->addTab(tab1, QStringLiteral("Critério de Seleção"));
    auto* g1 = new QGridLayout(tab1);
    g1->addWidget(new QLabel(QStringLiteral("Campos disponíveis"), tab1), 0, 0);
    ListFieldWhere = new QListWidget(tab1);
    ListFieldWhere->setObjectName(QStringLiteral("ListFieldWhere"));
    ListFieldWhere->setSortingEnabled(true);
    g1->addWidget(ListFieldWhere, 1, 0);
    auto* ops = new QGroupBox(QStringLiteral("Operadores"), tab1);
    ops->setObjectName(QStringLiteral("GroupBox1"));
    auto* og = new QGridLayout(ops);
    SpeedButton3 = botao(ops, "SpeedButton3", QStringLiteral("="), QStringLiteral("Igual"));
    SpeedButton6 = botao(ops, "SpeedButton6", QStringLiteral("<>"), QStringLiteral("Diferente"));
    SpeedButton14 = botao(ops, "SpeedButton14", QStringLiteral("<"), QStringLiteral("Menor"));
    SpeedButton16 = botao(ops, "SpeedButton16", QStringLiteral(">"), QStringLiteral("Maior"));
    SpeedButton13 = botao(ops, "SpeedButton13", QStringLiteral("<="), QStringLiteral("Menor ou Igual"));
    SpeedButton15 = botao(ops, "SpeedButton15", QStringLiteral(">="), QStringLiteral("Maior ou Igual"));
    SpeedButton4 = botao(ops, "SpeedButton4", QStringLiteral("("), QStringLiteral("Abre Parênteses"));
    SpeedButton5 = botao(ops, "SpeedButton5", QStringLiteral(")"), QStringLiteral("Fecha Parênteses"));
    SpeedButton9 = botao(ops, "SpeedButton9", QStringLiteral("E"));
    SpeedButton8 = botao(ops, "SpeedButton8", QStringLiteral("OU"));
    SpeedButton7 = botao(ops, "SpeedButton7", QStringLiteral("Iniciado por"));
    SpeedButton11 = botao(ops, "SpeedButton11", QStringLiteral("Contendo"));
    SpeedButton10 = botao(ops, "SpeedButton10", QStringLiteral("Finalizado por"));
    SpeedButton12 = botao(ops, "SpeedButton12", QStringLiteral("Período"));
    const QList<QToolButton*> all{SpeedButton3,  SpeedButton6,  SpeedButton14, SpeedButton16, SpeedButton13,
                                  SpeedButton15, SpeedButton4,  SpeedButton5,  SpeedButton9,  SpeedButton8,
                                  SpeedButton7,  SpeedButton11, SpeedButton10, SpeedButton12};
    for (int i = 0; i < all.size(); ++i)
        og->addWidget(all[i], i / 4, i % 4);
    g1->addWidget(ops, 1, 1);
    g1->addWidget(new QLabel(QStringLiteral("Critério"), tab1), 2, 0);
    SpeedButton1 = botao(tab1, "SpeedButton1", QStringLiteral("&Limpar"));
    SpeedButton2 = botao(tab1, "SpeedButton2", QStringLiteral("&Restaurar"));
    auto* memoButtons = new QHBoxLayout;
    memoButtons->addWidget(SpeedButton1);
    memoButtons->addWidget(SpeedButton2);
    g1->addLayout(memoButtons, 2, 1);
    MemoWhere = new QPlainTextEdit(tab1);
    MemoWhere->setObjectName(QStringLiteral("MemoWhere"));
    MemoWhere->setReadOnly(true);
    QPalette palette = MemoWhere->palette();
    palette.setColor(QPalette::Text, QColor(0, 0, 128));
    MemoWhere->setPalette(palette);
    g1->addWidget(MemoWhere, 3, 0, 1, 2);

    auto* tab2 = new QWidget;
    tab2->setObjectName(QStringLiteral("TabSheet2"));
    pages->addTab(tab2, QStringLiteral("Classificação"));
    auto* g2 = new QGridLayout(tab2);
    g2->addWidget(new QLabel(QStringLiteral("Campos disponíveis"), tab2), 0, 0);
    g2->addWidget(new QLabel(QStringLiteral("Classificar por"), tab2), 0, 2);
    ListFieldOrder = new QListWidget(tab2);
    ListFieldOrder->setObjectName(QStringLiteral("ListFieldOrder"));
    ListFieldOrder->setSortingEnabled(true);
    ListFieldOrderSelect = new QListWidget(tab2);
    ListFieldOrderSelect->setObjectName(QStringLiteral("ListFieldOrderSelect"));
    auto* middle = new QVBoxLayout;
    B_adiciona = botao(tab2, "B_adiciona", QStringLiteral("&Adiciona >>"));
    B_Remove = botao(tab2, "B_Remove", QStringLiteral("<< &Remove"));
    ckDesc = new QCheckBox(QStringLiteral("Decrescente"), tab2);
    ckDesc->setObjectName(QStringLiteral("ckDesc"));
    middle->addWidget(B_adiciona);
    middle->addWidget(B_Remove);
    middle->addWidget(ckDesc);
    middle->addStretch(1);
    g2->addWidget(ListFieldOrder, 1, 0);
    g2->addLayout(middle, 1, 1);
    g2->addWidget(ListFieldOrderSelect, 1, 2);

    auto click = [this](QToolButton* b, std::function<void()> fn) {
        ui::on(b, &QToolButton::clicked, this, [fn = std::move(fn)](bool) { fn(); });
    };
    click(B_OK, [this] { B_OKClick(B_OK); });
    click(B_Cancela, [this] { B_CancelaClick(B_Cancela); });
    click(B_adiciona, [this] { B_adicionaClick(B_adiciona); });
    click(B_Remove, [this] { B_RemoveClick(B_Remove); });
    click(SpeedButton1, [this] { SpeedButton1Click(SpeedButton1); });
    click(SpeedButton2, [this] { SpeedButton2Click(SpeedButton2); });
    click(SpeedButton3, [this] { Expressao(QStringLiteral("Valor igual a"), QStringLiteral("=")); });
    click(SpeedButton6, [this] { Expressao(QStringLiteral("Diferente de"), QStringLiteral("<>")); });
    click(SpeedButton14, [this] { Expressao(QStringLiteral("Menor que"), QStringLiteral("<")); });
    click(SpeedButton16, [this] { Expressao(QStringLiteral("Maior que"), QStringLiteral(">")); });
    click(SpeedButton13, [this] { Expressao(QStringLiteral("Menor ou igual a"), QStringLiteral("<=")); });
    click(SpeedButton15, [this] { Expressao(QStringLiteral("Maior ou igual a"), QStringLiteral(">=")); });
    click(SpeedButton4, [this] { acrescenta(QStringLiteral(" ( "), QStringLiteral(" ( ")); });
    click(SpeedButton5, [this] { acrescenta(QStringLiteral(" ) "), QStringLiteral(" ) ")); });
    click(SpeedButton9, [this] { acrescenta(QStringLiteral(" AND "), QStringLiteral(" AND ")); });
    click(SpeedButton8, [this] { acrescenta(QStringLiteral(" OR "), QStringLiteral(" OR ")); });
    click(SpeedButton7, [this] { ExpressaoLike(1); });
    click(SpeedButton11, [this] { ExpressaoLike(2); });
    click(SpeedButton10, [this] { ExpressaoLike(3); });
    click(SpeedButton12, [this] { SpeedButton12Click(SpeedButton12); });
    ui::on(ListFieldOrder, &QListWidget::itemDoubleClicked, this,
           [this](QListWidgetItem*) { ListFieldOrderDblClick(ListFieldOrder); });
    ui::on(ListFieldOrderSelect, &QListWidget::itemDoubleClicked, this,
           [this](QListWidgetItem*) { ListFieldOrderSelectDblClick(ListFieldOrderSelect); });
    ui::on(ListFieldWhere, &QListWidget::itemDoubleClicked, this,
           [this](QListWidgetItem*) { ListFieldWhereDblClick(ListFieldWhere); });
}

void TF_FiltroGlobal::SetCriterio(const TCriterioFiltro& criterio)
{
    m_criterio = criterio;
    MemoWhere->setPlainText(m_criterio.Texto);
}

QString TF_FiltroGlobal::OrdemCommaText() const
{
    TStrings list;
    for (int i = 0; i < ListFieldOrderSelect->count(); ++i)
        list.Add(ListFieldOrderSelect->item(i)->text());
    return list.CommaText();
}

void TF_FiltroGlobal::SetOrdemCommaText(const QString& text)
{
    TStrings list;
    list.SetCommaText(text);
    ListFieldOrderSelect->clear();
    ListFieldOrderSelect->addItems(list.List());
}

void TF_FiltroGlobal::acrescenta(const QString& sql, const QString& texto)
{
    m_criterio.Sql += sql;
    m_criterio.Texto += texto;
    MemoWhere->setPlainText(m_criterio.Texto);
}

QString TF_FiltroGlobal::colunaSelecionada() const
{
    QListWidgetItem* item = ListFieldWhere->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

QString TF_FiltroGlobal::FormataValor(const QString& valor, QString& mostrado)
{
    TField* field = MTable ? MTable->FindField(colunaSelecionada()) : nullptr;
    TParam& p = m_criterio.Valores.CreateParam(ftUnknown, QStringLiteral("FILTRO_%1").arg(m_criterio.Valores.Count() + 1));
    const QString cls = field ? field->ClassName() : QString();
    if (cls == QLatin1String("TStringField")) {
        p.SetAsString(valor);
        mostrado = texto(valor);
    } else if (cls == QLatin1String("TDateTimeField")) {
        const QDate date = QDate::fromString(valor.trimmed(), QStringLiteral("dd/MM/yyyy"));
        if (!date.isValid()) {
            m_criterio.Valores.Remove(m_criterio.Valores.Count() - 1);
            ui::MessageDlg(QStringLiteral("Data Inválida!\n\rEstilo válido : DD/MM/AAAA"), ui::MsgKind::Error, ui::kOK);
            Abort();
        }
        p.SetAsDate(date);
        mostrado = date.toString(QStringLiteral("dd/MM/yyyy"));
    } else {
        bool ok = false;
        const double v = QString(valor).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        ok ? p.SetAsFloat(v) : p.SetAsString(valor);
        mostrado = valor;
    }
    return QLatin1Char(':') + p.Name();
}

void TF_FiltroGlobal::Expressao(const QString& titulo, const QString& operador)
{
    const std::optional<QString> valor = ui::InputBox(titulo, QString(), QString());
    const QString coluna = colunaSelecionada();
    if (coluna.isEmpty()) {
        ui::MessageDlg(QStringLiteral("Selecione um campo disponível!"), ui::MsgKind::Error, ui::kOK);
        return;
    }
    if (!valor || valor->isEmpty())
        return;
    QString mostrado;
    const QString placeholder = FormataValor(*valor, mostrado);
    const QString op = operador.trimmed();
    acrescenta(QLatin1Char(' ') + ColunaSql(MTable, coluna) + QLatin1Char(' ') + op + QLatin1Char(' ') + placeholder,
               QLatin1Char(' ') + Aspas(coluna) + QLatin1Char(' ') + op + QLatin1Char(' ') + mostrado);
}

void TF_FiltroGlobal::ExpressaoLike(int opcao)
{
    const QString coluna = colunaSelecionada();
    if (coluna.isEmpty())
        throw Exception(QStringLiteral("Nenhum campo foi selecionado !"));
    const QString titulo = opcao == 1   ? QStringLiteral("Iniciado por")
                           : opcao == 2 ? QStringLiteral("Contendo")
                                        : QStringLiteral("Finalizado por");
    const std::optional<QString> valor = ui::InputBox(titulo, QString(), QString());
    if (!valor || valor->isEmpty())
        return;
    const QString v = valor->trimmed();
    const QString pattern = opcao == 1   ? v + QLatin1Char('%')
                            : opcao == 2 ? QLatin1Char('%') + v + QLatin1Char('%')
                                         : QLatin1Char('%') + v;
    TParam& p = m_criterio.Valores.CreateParam(ftString, QStringLiteral("FILTRO_%1").arg(m_criterio.Valores.Count() + 1));
    p.SetAsString(pattern);
    acrescenta(QLatin1Char(' ') + ColunaSql(MTable, coluna) + QStringLiteral("::text like :") + p.Name(),
               QLatin1Char(' ') + Aspas(coluna) + QStringLiteral(" like ") + texto(pattern));
}

void TF_FiltroGlobal::SpeedButton12Click(QObject*)
{
    const QString coluna = colunaSelecionada();
    if (coluna.isEmpty()) {
        ui::MessageDlg(QStringLiteral("Selecione um campo disponível!"), ui::MsgKind::Error, ui::kOK);
        return;
    }
    const std::optional<QString> inicial = ui::InputBox(QStringLiteral("Valor Inicial"), QString(), QString());
    const std::optional<QString> final_ = ui::InputBox(QStringLiteral("Valor Final"), QString(), QString());
    if (!inicial || !final_ || inicial->isEmpty() || final_->isEmpty())
        return;
    const TCriterioFiltro antes = m_criterio;
    try {
        QString m1, m2;
        const QString p1 = FormataValor(*inicial, m1);
        const QString p2 = FormataValor(*final_, m2);
        acrescenta(QLatin1Char(' ') + ColunaSql(MTable, coluna) + QStringLiteral(" BETWEEN ") + p1 + QStringLiteral(" AND ") + p2,
                   QLatin1Char(' ') + Aspas(coluna) + QStringLiteral(" BETWEEN ") + m1 + QStringLiteral(" AND ") + m2);
    } catch (...) {
        m_criterio = antes;
        throw;
    }
}

void TF_FiltroGlobal::B_adicionaClick(QObject*)
{
    QListWidgetItem* item = ListFieldOrder->currentItem();
    if (!item || !item->isSelected())
        return;
    const QString name = item->text();
    delete ListFieldOrder->takeItem(ListFieldOrder->row(item));
    ListFieldOrderSelect->addItem(ckDesc->isChecked() ? name + QStringLiteral(" desc") : name);
}

void TF_FiltroGlobal::B_RemoveClick(QObject*)
{
    QListWidgetItem* item = ListFieldOrderSelect->currentItem();
    if (!item || !item->isSelected())
        return;
    QString name = item->text();
    if (name.endsWith(QLatin1String(" desc"), Qt::CaseInsensitive))
        name.chop(5);
    delete ListFieldOrderSelect->takeItem(ListFieldOrderSelect->row(item));
    ListFieldOrder->addItem(name);
}

void TF_FiltroGlobal::ListFieldWhereDblClick(QObject*) {}

void TF_FiltroGlobal::ListFieldOrderDblClick(QObject*)
{
    B_adiciona->click();
}

void TF_FiltroGlobal::ListFieldOrderSelectDblClick(QObject*)
{
    B_Remove->click();
}

void TF_FiltroGlobal::SpeedButton1Click(QObject*)
{
    SetCriterio(TCriterioFiltro{});
}

void TF_FiltroGlobal::SpeedButton2Click(QObject*)
{
    SetCriterio(StrWhere);
}

void TF_FiltroGlobal::B_CancelaClick(QObject*)
{
    SetModalResult(ui::mrCancel);
}

QString TF_FiltroGlobal::AjustaOrdenacao() const
{
    QStringList parts;
    for (int i = 0; i < ListFieldOrderSelect->count(); ++i) {
        QString name = ListFieldOrderSelect->item(i)->text().trimmed();
        if (name.endsWith(QLatin1String(" desc"), Qt::CaseInsensitive)) {
            name.chop(5);
            parts << ColunaSql(MTable, name.trimmed()) + QStringLiteral(" desc");
        } else {
            parts << NomeColunaSql(MTable, name);
        }
    }
    return parts.join(QLatin1Char(','));
}

QString TF_FiltroGlobal::Filtro(TQuery& MainTable, bool Oculto)
{
    MTable = &MainTable;
    ParametersValues = MainTable.Params();
    ParametersCount = ParametersValues.Count();
    QStringList chosen;
    for (int i = 0; i < ListFieldOrderSelect->count(); ++i) {
        QString n = ListFieldOrderSelect->item(i)->text();
        if (n.endsWith(QLatin1String(" desc"), Qt::CaseInsensitive))
            n.chop(5);
        chosen << n.toUpper();
    }
    ListFieldWhere->clear();
    ListFieldOrder->clear();
    for (const QString& name : MainTable.FieldNames()) {
        ListFieldWhere->addItem(name);
        if (!chosen.contains(name.toUpper()))
            ListFieldOrder->addItem(name);
    }
    StrWhere = m_criterio;
    if (Oculto) {
        B_OKClick(B_OK);
        return ResultCommand;
    }
    if (ShowModal() == ui::mrOk)
        return ResultCommand;
    return MainTable.SQL().Text();
}

void TF_FiltroGlobal::B_OKClick(QObject*)
{
    const QString extra = CONDICAO_EXTRA.trimmed();
    const QString criterio = m_criterio.Sql.trimmed();
    QString w;
    if (!extra.isEmpty() && !criterio.isEmpty())
        w = QLatin1Char('(') + criterio + QStringLiteral(") AND (") + extra + QLatin1Char(')');
    else if (!extra.isEmpty() || !criterio.isEmpty())
        w = QLatin1Char('(') + (criterio.isEmpty() ? extra : criterio) + QLatin1Char(')');
    QString o;
    if (ListFieldOrderSelect->count() > 0)
        o = kMarcadorOrderBy + QStringLiteral(" order by ") + AjustaOrdenacao();
    const QString base = QStringLiteral("SELECT * FROM ( ") + SQL_MAINTABLE + QStringLiteral(") X");
    const QString result = base + (w.isEmpty() ? QString() : QStringLiteral(" where ") + w) + o;
    Query1->Close();
    try {
        Query1->SQL().SetText(
            base + (w.isEmpty() ? QStringLiteral(" where 1 = 0") : QStringLiteral(" where ") + w + QStringLiteral(" and 1 = 0")) +
            o);
        Query1->Params().AssignValues(ParametersValues);
        Query1->Params().AssignValues(m_criterio.Valores);
        Query1->Open();
        Query1->Close();
    } catch (const std::exception& e) {
        Query1->Close();
        if (ConexaoPerdida(e))
            throw;
        ui::MessageDlg(
            QStringLiteral("Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r") + ui::exceptionText(e),
            ui::MsgKind::Error, ui::kOK);
        Abort();
    }
    ResultCommand = result;
    for (int i = 0; i < m_criterio.Valores.Count(); ++i) {
        const TParam& v = m_criterio.Valores[i];
        TParam* p = ParametersValues.FindParam(v.Name());
        (p ? *p : ParametersValues.CreateParam(v.DataType(), v.Name())).Assign(v);
    }
    ParametersCount = ParametersValues.Count();
    SetModalResult(ui::mrOk);
}
