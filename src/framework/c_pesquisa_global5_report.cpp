#include "framework/c_pesquisa_global5_report.h"

#include "frame/u_tavro.h"
#include "framework/fw_controls.h"
#include "framework/sql_markers.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/dbgrid.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>

using namespace tavro;
using namespace tavro::framework;

TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;

namespace {
const QString kSel = QStringLiteral("SEL");
}

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* owner)
    : TPesquisaBase(owner, ModeloPesquisa{"F_PesquisaGlobal5Report", 526, 380, true, OperadoresGeracao5(), 54, "&Localizar",
                                          "Localizar1", "Localizar"})
{
    B_Localiza = m_botaoPesquisa;
    Localizar1 = m_item2;
    pnlAtivo = new QWidget(this);
    pnlAtivo->setObjectName(QStringLiteral("pnlAtivo"));
    auto* ativo = new QHBoxLayout(pnlAtivo);
    chkAtivos = new QCheckBox(QStringLiteral("Ativos"), pnlAtivo);
    chkAtivos->setObjectName(QStringLiteral("chkAtivos"));
    chkAtivos->setChecked(true);
    chkInativos = new QCheckBox(QStringLiteral("Inativos"), pnlAtivo);
    chkInativos->setObjectName(QStringLiteral("chkInativos"));
    ativo->addWidget(chkAtivos);
    ativo->addWidget(chkInativos);
    ativo->addStretch(1);
    m_layout->addWidget(pnlAtivo);

    Query->SetCachedUpdates(true);
    UPD_Query = new TUpdateSQL(this);
    Query->SetUpdateObject(UPD_Query);
    cxGrid1 = new ui::TDBGrid(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->SetRowSelect(true);
    cxGrid1->SetDataSource(DataSource1);
    m_layout->addWidget(cxGrid1, 1);

    pnlMultiplasSelecao = new QWidget(this);
    pnlMultiplasSelecao->setObjectName(QStringLiteral("pnlMultiplasSelecao"));
    pnlMultiplasSelecao->setFixedHeight(25);
    auto* sel = new QHBoxLayout(pnlMultiplasSelecao);
    sel->setContentsMargins(2, 0, 2, 0);
    auto botao = [&](const char* name, const QString& text, const QString& hint) {
        auto* b = new QToolButton(pnlMultiplasSelecao);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(text);
        b->setToolTip(hint);
        sel->addWidget(b);
        return b;
    };
    b_SelecionarTodos = botao("b_SelecionarTodos", QStringLiteral("+"), QStringLiteral("Selecionar Todos"));
    b_DesmarcarTodos = botao("b_DesmarcarTodos", QStringLiteral("-"), QStringLiteral("Desmarcar Todos"));
    b_InverterSelecao = botao("b_InverterSelecao", QStringLiteral("~"), QStringLiteral("Inverter Seleção"));
    sel->addStretch(1);
    m_layout->addWidget(pnlMultiplasSelecao);

    m_grade = cxGrid1;
    AttachPopupMenu(this, PopupMenu1);
    AttachPopupMenu(Word_Search, PopupMenu2);

    ui::on(B_Localiza, &QToolButton::clicked, this, [this](bool) { B_LocalizaClick(B_Localiza); });
    ui::on(Word_Search, &QLineEdit::textChanged, this, [this](const QString&) { Word_SearchChange(Word_Search); });
    ui::on(chkAtivos, &QCheckBox::clicked, this, [this](bool) { chkAtivosClick(chkAtivos); });
    ui::on(chkInativos, &QCheckBox::clicked, this, [this](bool) { chkInativosClick(chkInativos); });
    ui::on(b_SelecionarTodos, &QToolButton::clicked, this, [this](bool) { b_SelecionarTodosClick(b_SelecionarTodos); });
    ui::on(b_DesmarcarTodos, &QToolButton::clicked, this, [this](bool) { b_DesmarcarTodosClick(b_DesmarcarTodos); });
    ui::on(b_InverterSelecao, &QToolButton::clicked, this, [this](bool) { b_InverterSelecaoClick(b_InverterSelecao); });
    cxGrid1->OnDblClick = [this](QObject* s) { cxGrid1DBTableView1DblClick(s); };
    cxGrid1->OnCustomDrawCell = [this](ui::TDBGrid* g, ui::TCellDraw& c) { cxGrid1DBTableView1CustomDrawCell(g, c); };
}

void TF_PesquisaGlobal5Report::FormCreate(QObject*)
{
    parametrosPesquisa = TParametrosPesquisa{};
}

void TF_PesquisaGlobal5Report::FormCloseQuery(QObject*, bool&)
{
    if (ModalResult() != ui::mrOk)
        parametrosPesquisa = TParametrosPesquisa{};
}

void TF_PesquisaGlobal5Report::montaSql()
{
    MontaSqlPesquisa(*Query, QStringLiteral("SELECT T.*  FROM ("), parametrosPesquisa.Sql, QStringLiteral(") T "));
}

void TF_PesquisaGlobal5Report::colunas()
{
    // One view column per result column: the check box first (SEL, multiple selection only), the
    // active flag kept hidden for the drawing, every other column shown.
    cxGrid1->ClearColumns();
    ui::TColumn* check = cxGrid1->AddColumn(m_multipla ? kSel : QString(), QString(), 41);
    check->Kind = ui::TColumnKind::ckCheckBox;
    check->TitleAlignment = Qt::AlignHCenter;
    check->Visible = m_multipla;
    const QString ativo = parametrosPesquisa.nomeCampoAtivo.toUpper();
    for (int i = 0; i < Query->FieldCount(); ++i) {
        const QString name = Query->Fields(i)->FieldName();
        if ((m_multipla && name.toUpper() == kSel) || (!ativo.isEmpty() && name.toUpper() == ativo))
            continue;
        ui::TColumn* c = cxGrid1->AddColumn(name, name, 100);
        c->ReadOnly = true;
        c->TitleAlignment = Qt::AlignHCenter;
    }
    if (!ativo.isEmpty() && Query->FindField(ativo)) {
        ui::TColumn* grdAtivo = cxGrid1->AddColumn(Query->FindField(ativo)->FieldName(), QString(), 0);
        grdAtivo->Visible = false;
    }
    cxGrid1->ColumnsChanged();
    int entradas = ComboBox1->count();
    if (entradas > 3) {
        cxGrid1->SetColumnAutoWidth(false);
        cxGrid1->ApplyBestFit();
    } else {
        cxGrid1->SetColumnAutoWidth(true);
    }
}

std::unique_ptr<TStrings> TF_PesquisaGlobal5Report::Open()
{
    std::unique_ptr<TStrings> result;
    try {
        m_multipla = parametrosPesquisa.utilizaMultiplasSelecao;
        pnlMultiplasSelecao->setVisible(m_multipla);
        if (parametrosPesquisa.nomeCampoAtivo.isEmpty() && parametrosPesquisa.Sql.toUpper().contains(QLatin1String("ATIVO")))
            parametrosPesquisa.nomeCampoAtivo = QStringLiteral("ATIVO");
        pnlAtivo->setVisible(!parametrosPesquisa.nomeCampoAtivo.isEmpty());
        montaSql();
        Query->Open();
        B_Localiza->setVisible(true);
        Panel1->setVisible(true);
        Pesquisar1->setEnabled(true);
        PreencheColunas(*Query, ComboBox1);
        for (const QString& fora : {parametrosPesquisa.nomeCampoAtivo, m_multipla ? kSel : QString()}) {
            const int i = fora.isEmpty() ? -1 : ComboBox1->findText(fora, Qt::MatchFixedString);
            if (i >= 0)
                ComboBox1->removeItem(i);
        }
        colunas();
        SelecionaItem(ComboBox1, parametrosPesquisa.DefaultField.toInt() - 1);
        SelecionaItem(ComboBox2, parametrosPesquisa.DefaultOperator.toInt() - 1);
        // The first search runs as the dialog shows; when it finds exactly one row that row is
        // accepted at once, without the dialog appearing.
        chkInativos->setChecked(false);
        chkAtivos->setChecked(true);
        const bool unico = pesquisa() && Query->RecordCount() == 1;
        if (unico || ShowModal() == ui::mrOk) {
            result = std::make_unique<TStrings>();
            const int resultField = parametrosPesquisa.ResultField.toInt();
            if (Query->Active() && !Query->IsEmpty()) {
                if (m_multipla) {
                    Query->First();
                    TField* sel = Query->FieldByName(kSel);
                    auto valor = [&] { return Query->Fields(resultField)->AsString(); };
                    if (Query->RecordCount() == 1) {
                        result->Add(valor());
                    } else {
                        for (; !Query->Eof(); Query->Next()) {
                            if (sel->AsInteger() == 1)
                                result->Add(valor());
                        }
                    }
                } else {
                    result->Add(Query->Fields(resultField - 1)->AsString());
                }
            }
            parametrosPesquisa = TParametrosPesquisa{};
        }
    } catch (const std::exception& e) {
        parametrosPesquisa = TParametrosPesquisa{};
        if (ConexaoPerdida(e)) {
            Query->Close();
            throw;
        }
    }
    Query->Close();
    return result;
}

void TF_PesquisaGlobal5Report::B_LocalizaClick(QObject*)
{
    if (pesquisa())
        aceitaUnico();
}

bool TF_PesquisaGlobal5Report::pesquisa()
{
    const bool porSituacao = !pnlAtivo->isHidden();
    if (porSituacao && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        ui::MessageDlg(QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"), ui::MsgKind::Information,
                       ui::kOK);
        return false;
    }
    {
        ui::HourGlass hourGlass;
        montaSql();
        Query->Open();  // the fields name the columns of the condition
        AplicaPesquisa(*Query, m_painel);
        if (porSituacao) {
            const QString campo = NomeColunaSql(nullptr, parametrosPesquisa.nomeCampoAtivo);
            if (chkAtivos->isChecked() && !chkInativos->isChecked())
                Query->SQL().Add(QStringLiteral(" AND ") + campo + QStringLiteral(" = 1 "));
            else if (chkInativos->isChecked() && !chkAtivos->isChecked())
                Query->SQL().Add(QStringLiteral(" AND ") + campo + QStringLiteral(" = 0 "));
            else
                Query->SQL().Add(QString());
        }
        Query->Close();
        Query->Open();
    }
    return true;
}

void TF_PesquisaGlobal5Report::FormShow(QObject*)
{
    if (Word_Search->isVisibleTo(this)) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        cxGrid1->setFocus();
    }
    chkInativos->setChecked(false);
    chkAtivos->setChecked(true);
    B_LocalizaClick(this);
}

void TF_PesquisaGlobal5Report::marca(const std::function<int(int)>& regra)
{
    if (!Query->Active())
        Query->Open();
    if (Query->IsEmpty())
        return;
    const TBookmark mark = Query->GetBookmark();
    TField* sel = Query->FieldByName(kSel);
    for (int row = 0; row < cxGrid1->RowCount(); ++row) {
        cxGrid1->FocusRow(row);
        Query->Edit();
        sel->SetAsInteger(regra(sel->AsInteger()));
        Query->Post();
    }
    if (Query->BookmarkValid(mark))
        Query->GotoBookmark(mark);
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick(QObject*)
{
    marca([](int) { return 1; });
}

void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick(QObject*)
{
    marca([](int) { return 0; });
}

void TF_PesquisaGlobal5Report::b_InverterSelecaoClick(QObject*)
{
    marca([](int v) { return v != 0 ? 0 : 1; });
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick(QObject*)
{
    if (!Query->Active() || Query->IsEmpty())
        return;
    if (m_multipla) {
        Query->Edit();
        Query->FieldByName(kSel)->SetAsInteger(1);
        Query->Post();
    }
    B_OK->click();
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1CustomDrawCell(ui::TDBGrid*, ui::TCellDraw& cell)
{
    if (cell.Selected) {
        cell.Background = QColor(10, 36, 106);
        cell.TextColor = Qt::white;
        return;
    }
    const QString ativo = parametrosPesquisa.nomeCampoAtivo;
    const bool ativa = pnlAtivo->isHidden() || ativo.isEmpty() || cell.Value(ativo).toString() == QLatin1String("1");
    cell.TextColor = ativa ? QColor(Qt::black) : QColor(Qt::red);
}

void TF_PesquisaGlobal5Report::chkInativosClick(QObject*)
{
    B_LocalizaClick(chkInativos);
}

void TF_PesquisaGlobal5Report::chkAtivosClick(QObject*)
{
    B_LocalizaClick(chkAtivos);
}
