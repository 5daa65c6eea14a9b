// The employee's portrait ("Documentos"), signature ("Geral") and digital files ("Arquivos
// Digitais"): files of any kind kept for the entity, listed by name and size, added by an INSERT
// statement (up to the files' limit), read and opened with the desktop's viewer when they are
// documents or pictures.

#include "entities/funcionario/u_entidade2_funcionario.h"

#include "entities/anexo.h"
#include "entities/papeis/arquivos_pessoal.h"
#include "frame/u_tavro.h"
#include "framework/fw_controls.h"
#include "platform/core/exceptions.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/dbimage.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tavro;
using namespace tavro::ui;

namespace {

// Inserted before the stretch that closes a tab's column.
void AntesDoFim(QWidget* aba, QWidget* w)
{
    // The tabs passed in must already have a box layout, because the cast is not checked. The
    // stretch is the last item, so count() - 1 is its index and inserting there pushes it down:
    // with 4 items the new widget takes index 3 and the stretch moves to 4. On an empty layout the
    // index would be -1, and qMax turns it into 0.
    auto* caixa = static_cast<QBoxLayout*>(aba->layout());
    caixa->insertWidget(qMax(0, caixa->count() - 1), w);
}

}  // namespace

// Builds the three parts on tabs that must exist already. tsGeral and tsDocumentos need a layout,
// since AntesDoFim inserts into it, while TabSheetArquivosDigitais must have none, since its
// layout is created here. The double clicks, buttons and menu items all lead to the handlers
// below, so each action has one path.
void TF_Entidade2_Funcionario::criaArquivos()
{
    // "Geral": the signature, bound to the row's ASSINATURA.
    auto* assinatura = new QGroupBox(QStringLiteral("Assinatura"), tsGeral);
    assinatura->setObjectName(QStringLiteral("gbAssinatura"));
    auto* caixaAssinatura = new QVBoxLayout(assinatura);
    DBImage1 = new TDBImage(assinatura);
    DBImage1->setObjectName(QStringLiteral("DBImage1"));
    DBImage1->SetDataSource(dsFuncionario);
    DBImage1->SetDataField(QStringLiteral("ASSINATURA"));
    // Comes after the data source and field are set, so the helper receives a control already
    // bound to ASSINATURA.
    entities::LigaAssinatura(qryFuncionario, DBImage1);
    DBImage1->SetProportional(true);
    DBImage1->setMinimumHeight(70);
    DBImage1->OnDblClick = [this](QObject* s) { DBImage1DblClick(s); };
    caixaAssinatura->addWidget(DBImage1);
    AntesDoFim(tsGeral, assinatura);

    // "Documentos": the portrait.
    auto* foto = new QGroupBox(QStringLiteral("Foto"), tsDocumentos);
    foto->setObjectName(QStringLiteral("gbFoto"));
    auto* caixaFoto = new QVBoxLayout(foto);
    // A plain TImage with no data source, unlike DBImage1 above: the picture does not follow the
    // row by itself and has to be drawn through CarregaFoto.
    Foto = new TImage(foto);
    Foto->setObjectName(QStringLiteral("Foto"));
    Foto->setFixedSize(120, 150);
    Foto->OnDblClick = [this](QObject* s) { FotoDblClick(s); };
    caixaFoto->addWidget(Foto, 0, Qt::AlignHCenter);
    AntesDoFim(tsDocumentos, foto);

    // "Arquivos Digitais": the list and its buttons at the right.
    entities::CriaDadosArquivo(this, entities::TListaArquivos::Todos, Q_Arquivo, Upd_Arquivo, DS_Arquivo);
    // Q_Arquivo is handed to CriaDadosArquivo just above, so its event is assigned only after that
    // call. The grid below likewise takes DS_Arquivo from it.
    Q_Arquivo->AfterPost = [this](TDataSet* d) { Q_ArquivoAfterPost(d); };
    // Passing the tab to the constructor installs this as the tab's layout. A Qt widget takes one
    // layout, so a second one created for the same tab would not be installed.
    auto* caixa = new QHBoxLayout(TabSheetArquivosDigitais);
    DBGrid2 = new TDBGrid(TabSheetArquivosDigitais);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->SetDataSource(DS_Arquivo);
    // The grid only lists and opens files. Rows come in through the INSERT of
    // B_AdicionaArquivoClick, not through typing in a cell.
    DBGrid2->SetReadOnly(true);
    DBGrid2->setCursor(Qt::PointingHandCursor);
    // Underlined navy text and the hand cursor make the description look like a link, because a
    // single click on a row opens the file.
    TColumn* descricao = DBGrid2->AddColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 420);
    descricao->FontUnderline = true;
    descricao->FontColor = QColor(0, 0, 128);  // navy
    TColumn* tamanho = DBGrid2->AddColumn(QStringLiteral("TAMANHO"), QStringLiteral("Tamanho"), 120);
    tamanho->Alignment = Qt::AlignCenter;
    DBGrid2->ColumnsChanged();
    DBGrid2->OnCellClick = [this](TDBGrid*, TColumn* c) { DBGrid2CellClick(c); };
    caixa->addWidget(DBGrid2, 1);
    // Has to run before the connections below, which use B_AdicionaArquivo and B_ExcluiArquivo as
    // senders. It also gets the box layout, so the buttons land after the grid added just above.
    entities::BotoesArquivo(TabSheetArquivosDigitais, caixa, B_AdicionaArquivo, B_ExcluiArquivo);
    ui::on(B_AdicionaArquivo, &QToolButton::clicked, this, [this](bool) { B_AdicionaArquivoClick(B_AdicionaArquivo); });
    ui::on(B_ExcluiArquivo, &QToolButton::clicked, this, [this](bool) { B_ExcluiArquivoClick(B_ExcluiArquivo); });
    // The grid's menu: Adiciona (Insert), Exclui (Ctrl+Del); Modifica hidden and disabled.
    auto* menu = new QMenu(DBGrid2);
    menu->setObjectName(QStringLiteral("PopupMenuArquivo"));
    QAction* adiciona = framework::NovoMenuItem(menu, "Adiciona1", QStringLiteral("&Adiciona"), QKeySequence(Qt::Key_Insert));
    QAction* modifica = framework::NovoMenuItem(menu, "Modifica1", QStringLiteral("&Modifica"));
    modifica->setVisible(false);
    modifica->setEnabled(false);
    QAction* exclui =
        framework::NovoMenuItem(menu, "Exclui1", QStringLiteral("&Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    // The menu items call the buttons' own handlers. The Insert key can therefore arrive while the
    // button is disabled, which is why B_AdicionaArquivoClick tests the button itself.
    ui::on(adiciona, &QAction::triggered, this, [this](bool) { B_AdicionaArquivoClick(B_AdicionaArquivo); });
    ui::on(exclui, &QAction::triggered, this, [this](bool) { B_ExcluiArquivoClick(B_ExcluiArquivo); });
    framework::AttachPopupMenu(DBGrid2, menu);
    // From here on the form's eventFilter sees the tab's events before the tab does.
    TabSheetArquivosDigitais->installEventFilter(this);
}

// To be called when another row is shown, as the portrait is not bound to the dataset.
void TF_Entidade2_Funcionario::CarregaFoto()
{
    entities::MostraFoto(qryFuncionario, Foto);
}

// GravaDados is passed as a callable, so the helper can store the row at the moment it needs to
// and learn from the result whether that worked. DBImage1DblClick does the same for the signature.
void TF_Entidade2_Funcionario::FotoDblClick(QObject*)
{
    entities::TrocaFoto(
        qryFuncionario, [this] { return GravaDados(); }, Foto);
}

void TF_Entidade2_Funcionario::DBImage1DblClick(QObject*)
{
    entities::TrocaAssinatura(
        qryFuncionario, [this] { return GravaDados(); }, DBImage1);
}

// Adds one file in this order: the company must be chosen, pending edits are stored, the file is
// picked and checked, then it is inserted with a new code. A missing company ends the whole call
// through Abort, so not even the list is reopened; a failed store or a cancelled dialog only skips
// the insert.
void TF_Entidade2_Funcionario::B_AdicionaArquivoClick(QObject*)
{
    if (!B_AdicionaArquivo->isEnabled())
        return;
    // Active is tested first, because the field is read only from an open dataset.
    if (!qryFuncionario->Active() || qryFuncionario->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->IsNull()) {
        MessageDlg(QStringLiteral("A Empresa deve ser selecionada"), MsgKind::Warning, kOK);
        Abort();
    }
    bool gravado = true;
    if (qryFuncionario->IsEmpty())
        qryFuncionario->Insert();
    // A row still being inserted or edited is stored before the file is added. When GravaDados
    // returns false the dialog is not shown at all, since arquivo is then nullopt.
    if (EmEdicao())
        gravado = GravaDados();
    const std::optional<QString> arquivo = gravado ? OpenFileDialog(QStringLiteral("Abrir"), QString()) : std::nullopt;
    // The tests run from cheap to specific: a file was chosen, its name is not blank, it exists on
    // disk and its size is accepted. One failure leaves the table untouched and uses up no
    // sequence number.
    if (arquivo && !arquivo->trimmed().isEmpty() && QFileInfo::exists(*arquivo) && entities::TamanhoAceito(*arquivo)) {
        // A separate local query does the insert, so Q_Arquivo and its AfterPost event take no
        // part in adding a file. The new row shows up through the reopen at the end.
        TQuery q;
        q.SetDatabaseName(QStringLiteral("Data_Base"));
        q.SQL().SetText(
            QStringLiteral("insert into TAVRO_RH.FUNCIONARIO_ARQUIVO \n"
                           "  (ID_FUNCIONARIO_ARQUIVO, ID_FUNCIONARIO, DESCRICAO, ARQUIVO, \n"
                           "DATA_CRIACAO) \n"
                           "values \n"
                           "  (:ID_FUNCIONARIO_ARQUIVO, :ID_FUNCIONARIO, :DESCRICAO, :ARQUIVO, \n"
                           ":DATA_CRIACAO)"));
        q.ParamByName(QStringLiteral("ARQUIVO")).LoadFromFile(*arquivo, ftBlob);
        q.ParamByName(QStringLiteral("ID_FUNCIONARIO_ARQUIVO"))
            .SetAsFloat(GetSequencia(QStringLiteral("TAVRO_RH.SQ_FUNCIONARIO_ARQUIVO")));
        // The column receives the code of the open entity, not CodigoFuncionario(), so the files
        // stay with the entity and not with one of its employments.
        q.ParamByName(QStringLiteral("ID_FUNCIONARIO")).SetAsFloat(entities::CodigoEntidadeAberta());
        // Only the last part of the path is kept: /tmp/docs/contrato.pdf is stored as
        // contrato.pdf. DBGrid2CellClick later passes this same text to AbreAnexo as the file's
        // name, so the extension must stay in it.
        q.ParamByName(QStringLiteral("DESCRICAO")).SetAsString(QFileInfo(*arquivo).fileName());
        q.ParamByName(QStringLiteral("DATA_CRIACAO")).SetAsDateTime(GetDataServidor());
        q.ExecSQL();
    }
    // In every case.
    entities::ReabreArquivos(Q_Arquivo);
}

void TF_Entidade2_Funcionario::B_ExcluiArquivoClick(QObject*)
{
    entities::ExcluiArquivo(B_ExcluiArquivo, Q_Arquivo);
}

void TF_Entidade2_Funcionario::Q_ArquivoAfterPost(TDataSet*)
{
    entities::AplicaArquivo(Q_Arquivo);
}

// Reads the list again on each call, so files added since the last visit appear.
void TF_Entidade2_Funcionario::TabSheetArquivosDigitaisShow()
{
    entities::ReabreArquivos(Q_Arquivo);
}

// The column is ignored: a click on the size opens the file just as one on the description does.
// The content is taken from the current row of Q_Arquivo.
void TF_Entidade2_Funcionario::DBGrid2CellClick(TColumn*)
{
    // A grid without rows can still be clicked, and there is then no current file to read.
    if (!Q_Arquivo->Active() || Q_Arquivo->IsEmpty())
        return;
    // Documents and pictures only: a program or script stored here would run on this machine.
    entities::AbreAnexo(Q_Arquivo->FieldByName(QStringLiteral("DESCRICAO"))->AsString(),
                        entities::ConteudoArquivoAtual(Q_Arquivo), entities::kTiposArquivoFuncionario);
}
