#include "framework/entry_grid_base.h"

#include "framework/direitos.h"
#include "framework/fw_controls.h"
#include "framework/u_listagem.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

using namespace tavro;
using namespace tavro::framework;

TEntryGridBase::TEntryGridBase(QWidget* owner, int geracao) : TForm(owner), m_geracao(geracao)
{
    const bool g5 = geracao == 5;
    FormLayout = PreparaForm(this, g5 ? "F_EntryGrid5" : "F_EntryGrid2",
                             g5 ? QStringLiteral("EntryGrid5") : QStringLiteral("F_EntryGrid2"), g5 ? 619 : 630, g5 ? 323 : 341);
    QWidget* toolBar = NovoPainelToolBar(this, FormLayout, g5 ? 41 : 37);
    if (g5)
        toolBar->parentWidget()->setObjectName(QStringLiteral("Template_Panel1"));
    B_Novo = NovoSpeedButton(toolBar, "B_Novo", QStringLiteral("&Novo"), QStringLiteral("Cria um novo registro"));
    B_Altera = NovoSpeedButton(toolBar, "B_Altera", QStringLiteral("&Altera"), QStringLiteral("Altera o registro corrente"));
    B_Exclui = NovoSpeedButton(toolBar, "B_Exclui", QStringLiteral("&Exclui"), QStringLiteral("Exclui o registro corrente"));
    NovoSeparador(toolBar, g5 ? "Template_Separator1" : "ToolButton5");
    if (g5) {
        B_Localiza = NovoSpeedButton(toolBar, "B_Localiza", QStringLiteral("&Localiza"), QStringLiteral("Localiza um registro"));
        B_Pesquisa_Principal =
            NovoSpeedButton(toolBar, "B_Pesquisa_Principal", QStringLiteral("&Pesquisa"), QStringLiteral("Localiza um registro"));
        B_Pesquisa_Principal->setVisible(false);
    }
    B_Filtro = NovoSpeedButton(toolBar, "B_Filtro", QStringLiteral("&Filtro"), QStringLiteral("Filtra os dados"));
    B_Print = NovoSpeedButton(toolBar, "B_Print", QStringLiteral("&Imprime"), QStringLiteral("Imprime relatório de conferência"));
    B_Print->setEnabled(g5);
    NovoSeparador(toolBar, g5 ? "Template_Separator2" : "ToolButton6");
    B_Sair = NovoSpeedButton(toolBar, "B_Sair", QStringLiteral("&Sair"),
                             g5 ? QStringLiteral("Fechar a janela") : QStringLiteral("Fechar a tela"));
    FechaToolBar(toolBar);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Novo1 = NovoMenuItem(PopupMenu1, "Novo1", QStringLiteral("&Novo"), QKeySequence(Qt::Key_Insert));
    Altera1 = NovoMenuItem(PopupMenu1, "Altera1", QStringLiteral("&Altera"), QKeySequence(Qt::ALT | Qt::Key_Return));
    Exclui1 = NovoMenuItem(PopupMenu1, "Exclui1", QStringLiteral("&Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    NovoMenuSeparador(PopupMenu1, "N1");
    Filtro1 = NovoMenuItem(PopupMenu1, "Filtro1", QStringLiteral("&Filtro"), QKeySequence(Qt::CTRL | Qt::Key_F));
    Imprime1 = NovoMenuItem(PopupMenu1, "Imprime1", QStringLiteral("&Imprime"), QKeySequence(Qt::CTRL | Qt::Key_P));
    NovoMenuSeparador(PopupMenu1, "N2");
    Sair1 = NovoMenuItem(PopupMenu1, "Sair1", QStringLiteral("&Sair"), QKeySequence(Qt::ALT | Qt::Key_F4));
    if (!g5) {
        NovoMenuSeparador(PopupMenu1, "N3");
        Permisses1 = NovoMenuItem(PopupMenu1, "Permisses1", QStringLiteral("Permissões"));
    }
    AttachPopupMenu(this, PopupMenu1);

    ui::on(B_Altera, &QToolButton::clicked, this, [this](bool) { B_AlteraClick(B_Altera); });
    ui::on(B_Exclui, &QToolButton::clicked, this, [this](bool) { B_ExcluiClick(B_Exclui); });
    ui::on(B_Filtro, &QToolButton::clicked, this, [this](bool) { B_FiltroClick(B_Filtro); });
    ui::on(B_Print, &QToolButton::clicked, this, [this](bool) { B_PrintClick(B_Print); });
    ui::on(B_Sair, &QToolButton::clicked, this, [this](bool) { B_SairClick(B_Sair); });
    ui::on(Novo1, &QAction::triggered, this, [this](bool) { Novo1Click(Novo1); });
    ui::on(Altera1, &QAction::triggered, this, [this](bool) { Altera1Click(Altera1); });
    ui::on(Exclui1, &QAction::triggered, this, [this](bool) { Exclui1Click(Exclui1); });
    ui::on(Filtro1, &QAction::triggered, this, [this](bool) { Filtro1Click(Filtro1); });
    ui::on(Imprime1, &QAction::triggered, this, [this](bool) { Imprime1Click(Imprime1); });
    ui::on(Sair1, &QAction::triggered, this, [this](bool) { Sair1Click(Sair1); });
}

void TEntryGridBase::FormCreate(QObject*) {}

void TEntryGridBase::leDireitos(bool& noInsert, bool& noUpdate, bool& noDelete)
{
    const TDireitos d = LeDireitos();
    noInsert = d.NO_Insert;
    noUpdate = d.NO_Update;
    noDelete = d.NO_Delete;
}

void TEntryGridBase::B_SairClick(QObject*)
{
    Close();
}

void TEntryGridBase::B_PrintClick(QObject*)
{
    const QString titulo = TituloListagem() + Caption();
    if (Grid) {
        if (m_geracao == 2)
            ImprimeListagem<TF_Listagem>(Grid, titulo);
        else
            ImprimeListagem<TF_Listagem5>(Grid, titulo);
    } else if (cxGridTV) {
        ImprimeListagem<TF_Listagem5>(cxGridTV, titulo);
    } else if (cxGridBandTV) {
        auto listagem = std::make_unique<TF_Listagem5>();
        listagem->CriaRelatorioBanded(cxGridBandTV);
        listagem->QRLabel1 = titulo;
        listagem->Preview();
    }
}

void TEntryGridBase::B_AlteraClick(QObject*) {}
void TEntryGridBase::B_ExcluiClick(QObject*) {}

void TEntryGridBase::Novo1Click(QObject*)
{
    B_Novo->click();
}

void TEntryGridBase::Altera1Click(QObject*)
{
    B_Altera->click();
}

void TEntryGridBase::Exclui1Click(QObject*)
{
    B_Exclui->click();
}

void TEntryGridBase::Filtro1Click(QObject*)
{
    B_Filtro->click();
}

void TEntryGridBase::Imprime1Click(QObject*)
{
    B_Print->click();
}

void TEntryGridBase::Sair1Click(QObject*)
{
    B_Sair->click();
}
