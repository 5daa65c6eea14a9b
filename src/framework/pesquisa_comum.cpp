#include "framework/pesquisa_comum.h"

#include "framework/sql_markers.h"
#include "platform/db/query.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace tavro::framework {

QStringList OperadoresGeracao2()
{
    return {QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
            QStringLiteral("="),        QStringLiteral("<"),        QStringLiteral("<="),
            QStringLiteral(">"),        QStringLiteral(">="),       QStringLiteral("<>")};
}

QStringList OperadoresGeracao5()
{
    return {QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
            QStringLiteral("="),        QStringLiteral("<"),          QStringLiteral("<="),
            QStringLiteral(">"),        QStringLiteral(">="),         QStringLiteral("<>")};
}

QString PredicadoPesquisa(const QString& operador, const QString& valorDigitado, QString& valor)
{
    const QString v = valorDigitado.trimmed();
    const QString p = QLatin1Char(':') + kParametroPesquisa;
    if (operador == QLatin1String("Contendo")) {
        valor = QLatin1Char('%') + v + QLatin1Char('%');
        return QStringLiteral("LIKE ") + p;
    }
    if (operador == QLatin1String("Iniciado")) {
        valor = v + QLatin1Char('%');
        return QStringLiteral("LIKE ") + p;
    }
    if (operador == QLatin1String("Finalizado")) {
        valor = QLatin1Char('%') + v;
        return QStringLiteral("LIKE ") + p;
    }
    valor = v;
    return operador + QLatin1Char(' ') + p;
}

PainelPesquisa NovoPainelPesquisa(QWidget* parent, const QStringList& operadores, int height)
{
    PainelPesquisa p;
    p.Panel = new QWidget(parent);
    p.Panel->setObjectName(QStringLiteral("Panel1"));
    p.Panel->setFixedHeight(height);
    auto* row = new QHBoxLayout(p.Panel);
    row->setContentsMargins(6, 4, 6, 4);
    p.ComboBox1 = new QComboBox(p.Panel);
    p.ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    p.ComboBox2 = new QComboBox(p.Panel);
    p.ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    p.ComboBox2->addItems(operadores);
    p.Word_Search = new QLineEdit(p.Panel);
    p.Word_Search->setObjectName(QStringLiteral("Word_Search"));
    auto* cases = new QVBoxLayout;
    cases->setSpacing(0);
    p.RadioMaiuscula = new QRadioButton(QStringLiteral("&Maiúsculas"), p.Panel);
    p.RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    p.RadioMaiuscula->setChecked(true);
    p.RadioMinuscula = new QRadioButton(QStringLiteral("Mi&núsculas"), p.Panel);
    p.RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    p.RadioIdentico = new QRadioButton(QStringLiteral("&Idêntico"), p.Panel);
    p.RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    cases->addWidget(p.RadioMaiuscula);
    cases->addWidget(p.RadioMinuscula);
    cases->addWidget(p.RadioIdentico);
    row->addWidget(p.ComboBox1);
    row->addWidget(p.ComboBox2);
    row->addWidget(p.Word_Search, 1);
    row->addLayout(cases);
    return p;
}

void MontaSqlPesquisa(TQuery& query, const QString& head, const QString& sql, const QString& tail)
{
    query.Close();
    TStrings lines;
    lines.Add(head);
    lines.Add(sql);
    lines.Add(tail);
    lines.Add(kMarcadorWhere);
    lines.Add(kMarcadorOrderBy);
    query.SQL().Assign(lines);
}

void AplicaPesquisa(TQuery& query, const PainelPesquisa& painel)
{
    TStrings sql = query.SQL();
    const int w = LinhaMarcador(sql, kMarcadorWhere);
    const int o = LinhaMarcador(sql, kMarcadorOrderBy);
    if (w < 0 || o < 0)
        return;
    for (int i = 0; o > w && i < o - w; ++i)
        sql.Delete(w);
    const QString coluna = ColunaSql(&query, painel.ComboBox1->currentText());
    QString expressao;
    QString palavra = painel.Word_Search->text();
    if (painel.RadioMaiuscula->isChecked()) {
        expressao = QStringLiteral("Upper(%1::text)").arg(coluna);
        palavra = palavra.toUpper();
    } else if (painel.RadioMinuscula->isChecked()) {
        expressao = QStringLiteral("Lower(%1::text)").arg(coluna);
        palavra = palavra.toLower();
    } else {
        expressao = coluna;
    }
    QString valor;
    const QString operador = painel.ComboBox2->currentText();
    const QString predicado = PredicadoPesquisa(operador, palavra, valor);
    if (painel.RadioIdentico->isChecked() && predicado.startsWith(QLatin1String("LIKE")))
        expressao += QStringLiteral("::text");
    sql.Insert(w, kMarcadorWhere);
    sql.Insert(w + 1, QStringLiteral("WHERE ") + expressao + QLatin1Char(' ') + predicado);
    query.Close();
    query.SQL().Assign(sql);
    query.ParamByName(kParametroPesquisa).SetAsString(valor);
}

void PreencheColunas(const TQuery& query, QComboBox* combo)
{
    combo->clear();
    for (int i = 0; i < query.FieldCount(); ++i)
        combo->addItem(query.Fields(i)->FieldName());
}

void SelecionaItem(QComboBox* combo, int index)
{
    if (index >= 0 && index < combo->count())
        combo->setCurrentIndex(index);
}

}  // namespace tavro::framework

#include "framework/db_grid.h"
#include "framework/fw_controls.h"
#include "platform/db/query.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

namespace tavro::framework {

TPesquisaBase::TPesquisaBase(QWidget* owner, const ModeloPesquisa& modelo) : TForm(owner)
{
    m_layout = PreparaForm(this, modelo.nome, QStringLiteral("Pesquisa "), modelo.largura, modelo.altura);
    m_toolBar = NovoPainelToolBar(this, m_layout);
    B_OK = NovoSpeedButton(m_toolBar, "B_OK", QStringLiteral("&OK"));
    B_Cancela = NovoSpeedButton(m_toolBar, "B_Cancela", QStringLiteral("&Cancela"));
    NovoSeparador(m_toolBar, modelo.localizaNaBarra ? "ToolButton2" : "ToolButton1");
    if (modelo.localizaNaBarra) {
        m_botaoPesquisa =
            NovoSpeedButton(m_toolBar, "B_Localiza", QStringLiteral("&Localizar"), QStringLiteral("Localiza um registro"));
        m_botaoPesquisa->setEnabled(false);
    }
    B_Tabela = NovoSpeedButton(m_toolBar, "B_Tabela", QStringLiteral("&Tabela"));
    B_Tabela->setVisible(false);
    FechaToolBar(m_toolBar);
    if (!modelo.operadores.isEmpty()) {
        m_painel = NovoPainelPesquisa(this, modelo.operadores, modelo.alturaPainel);
        Panel1 = m_painel.Panel;
        ComboBox1 = m_painel.ComboBox1;
        ComboBox2 = m_painel.ComboBox2;
        Word_Search = m_painel.Word_Search;
        RadioMaiuscula = m_painel.RadioMaiuscula;
        RadioMinuscula = m_painel.RadioMinuscula;
        RadioIdentico = m_painel.RadioIdentico;
        if (!modelo.localizaNaBarra) {
            m_botaoPesquisa = new QToolButton(Panel1);
            m_botaoPesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
            m_botaoPesquisa->setText(QStringLiteral("&Pesquisar"));
            Panel1->layout()->addWidget(m_botaoPesquisa);
        }
        m_layout->addWidget(Panel1);
    }
    Query = new TQuery(this);
    Query->SetName(QStringLiteral("Query"));
    Query->SetDatabaseName(QStringLiteral("Data_Base"));
    DataSource1 = new TDataSource(this);
    DataSource1->SetDataSet(Query);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Pesquisar1 = NovoMenuItem(PopupMenu1, "Pesquisar1", QString::fromUtf8(modelo.pesquisar1), QKeySequence(Qt::Key_F3));
    NovoMenuSeparador(PopupMenu1, "N1");
    OK1 = NovoMenuItem(PopupMenu1, "OK1", QStringLiteral("OK"), QKeySequence(Qt::Key_Return));
    Cancela1 = NovoMenuItem(PopupMenu1, "Cancela1", QStringLiteral("Cancela"), QKeySequence(Qt::Key_Escape));
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    m_item2 = NovoMenuItem(PopupMenu2, modelo.item2, QString::fromUtf8(modelo.caption2), QKeySequence(Qt::Key_Return));

    ui::on(B_OK, &QToolButton::clicked, this, [this](bool) { B_OKClick(B_OK); });
    ui::on(B_Cancela, &QToolButton::clicked, this, [this](bool) { B_CancelaClick(B_Cancela); });
    ui::on(Pesquisar1, &QAction::triggered, this, [this](bool) { Pesquisar1Click(Pesquisar1); });
    ui::on(OK1, &QAction::triggered, this, [this](bool) { OK1Click(OK1); });
    ui::on(Cancela1, &QAction::triggered, this, [this](bool) { Cancela1Click(Cancela1); });
    ui::on(m_item2, &QAction::triggered, this, [this](bool) {
        if (m_botaoPesquisa)
            m_botaoPesquisa->click();
        if (m_grade)
            m_grade->setFocus();
    });
    if (Word_Search)
        OnKeyDown(Word_Search, [this](QObject* s, int& key) { Word_SearchKeyDown(s, key); });
}

QString TPesquisaBase::Predicado(const QString& operador, const QString& valor)
{
    return PredicadoPesquisa(operador, valor, m_valorPredicado);
}

TDBGrid* TPesquisaBase::NovaGrade(const std::function<void(TColumn*)>& titleClick)
{
    auto* grid = new TDBGrid(this);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    grid->SetReadOnly(true);
    grid->SetDataSource(DataSource1);
    m_grade = grid;
    m_layout->addWidget(grid, 1);
    grid->OnDblClick = [this](QObject* s) { DBGrid1DblClick(s); };
    grid->OnTitleClick = [titleClick](QObject*, TColumn* c) { titleClick(c); };
    return grid;
}

void TPesquisaBase::MostraPesquisa(bool pesquisa)
{
    if (m_botaoPesquisa)
        m_botaoPesquisa->setVisible(pesquisa);
    Panel1->setVisible(pesquisa);
    Pesquisar1->setEnabled(pesquisa);
}

QVariant TPesquisaBase::Resultado(int resultField)
{
    QVariant result;
    if (ShowModal() == ui::mrOk && Query->Active() && !Query->IsEmpty() && resultField >= 1 && resultField <= Query->FieldCount())
        result = Query->Fields(resultField - 1)->Value();
    Query->Close();
    return result;
}

void TPesquisaBase::aceitaUnico()
{
    if (Query->IsEmpty())
        return;
    if (Query->RecordCount() >= 2) {
        Query->First();
        Abort();
    }
    B_OK->click();
}

void TPesquisaBase::B_OKClick(QObject*)
{
    SetModalResult(ui::mrOk);
}

void TPesquisaBase::B_CancelaClick(QObject*)
{
    SetModalResult(ui::mrCancel);
}

void TPesquisaBase::DBGrid3D1DblClick(QObject*)
{
    B_OK->click();
}

void TPesquisaBase::DBGrid1DblClick(QObject*)
{
    B_OK->click();
}

void TPesquisaBase::Pesquisar1Click(QObject*)
{
    if (m_botaoPesquisa)
        m_botaoPesquisa->click();
}

void TPesquisaBase::OK1Click(QObject*)
{
    B_OK->click();
}

void TPesquisaBase::Cancela1Click(QObject*)
{
    B_Cancela->click();
}

void TPesquisaBase::Word_SearchChange(QObject*)
{
    if (m_botaoPesquisa && Word_Search)
        m_botaoPesquisa->setEnabled(!Word_Search->text().isEmpty());
}

void TPesquisaBase::Word_SearchKeyDown(QObject*, int& key)
{
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_botaoPesquisa)
        m_botaoPesquisa->click();
}

void TPesquisaBase::B_SairClick(QObject*)
{
    Close();
}

void TPesquisaBase::B_SairClick2(QObject*)
{
    Close();
}

}  // namespace tavro::framework
