// TF_Entidade2_Fornecedor_Grupo_Adiciona: links the supplier on the supplier screen to one group,
// to every group of a family (group 0) or to every family and group (family 0) through the
// suite's package; the lookups list only what the supplier does not have yet.

#include "entities/fornecedor/fornecedor_aberto.h"

#include "entities/componentes.h"
#include "entities/registro_telas.h"
#include "frame/u_tavro.h"
#include "framework/c_filter5.h"
#include "platform/core/exceptions.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QPalette>
#include <QToolButton>

using namespace tavro;
using namespace tavro::ui;

// Collects a family and a group code in two plain edits and hands them to a database function, so
// no row is edited here. Changing, leaving or looking up a code keeps the label beside it in step,
// and the group edit opens only once the family is other than 0. On confirmation SpeedButton2Click
// chooses between one link, a whole family and everything, asks before the last two, and then has
// the supplier screen refresh its list. The supplier is read from that screen, which must
// therefore be open before the dialog is built.
class TF_Entidade2_Fornecedor_Grupo_Adiciona : public TFilter5 {
    Q_OBJECT
public:
    explicit TF_Entidade2_Fornecedor_Grupo_Adiciona(QWidget* owner = nullptr);

    TEdit* edtFamilia = nullptr;
    TEdit* edtGrupo = nullptr;
    QToolButton* btnFamilia = nullptr;
    QToolButton* btnGrupo = nullptr;
    QLabel* lblFamilia = nullptr;
    QLabel* lblGrupo = nullptr;

    void FormShow(QObject* sender) override;
    void SpeedButton2Click(QObject* sender) override;
    virtual void edtFamiliaChange(QObject* sender);
    virtual void edtFamiliaExit(QObject* sender);
    virtual void edtGrupoExit(QObject* sender);
    virtual void btnFamiliaClick(QObject* sender);
    virtual void btnGrupoClick(QObject* sender);

private:
    // The values of the two edits (empty: 0).
    int Familia() const { return edtFamilia->text().toInt(); }
    int Grupo() const { return edtGrupo->text().toInt(); }
    double Fornecedor() const;
    // The group edit and its button open (window colour) or closed (menu colour).
    void AbreGrupo(bool abre);
    void Inclui(int familia, int grupo);
};

namespace {

const entities::TRegistroTela inscricao(QStringLiteral("TF_Entidade2_Fornecedor_Grupo_Adiciona"), [](QWidget* owner) -> TForm* {
    return TForm::Create<TF_Entidade2_Fornecedor_Grupo_Adiciona>(owner);
});

// Label texts for the code 0, which stands for every family or every group.
const QString kTodas = QStringLiteral("<Todas>");
const QString kTodos = QStringLiteral("<Todos>");

// The groups of the supplier not yet linked (aliases g and the supplier's :codigo_fornecedor).
const char* const kGrupoLivre =
    "g.ativo = 1\n"
    "   AND NOT EXISTS (SELECT 1 FROM tavro_mat.grupo_fornecedor gf\n"
    "                    WHERE gf.codigo_familia = g.codigo_familia AND gf.codigo_grupo = g.codigo_grupo\n"
    "                      AND gf.codigo_fornecedor = :codigo_fornecedor)";

}  // namespace

TF_Entidade2_Fornecedor_Grupo_Adiciona::TF_Entidade2_Fornecedor_Grupo_Adiciona(QWidget* owner) : TFilter5(owner)
{
    // The supplier's code comes from that screen, so the dialog cannot work without it.
    if (!entities::fornecedor::Aberta())
        throw Exception(QStringLiteral("A tela TF_Entidade2_Fornecedor_Grupo_Adiciona precisa da tela de fornecedor aberta."));
    setObjectName(QStringLiteral("F_Entidade2_Fornecedor_Grupo_Adiciona"));
    SetCaption(QStringLiteral("Família / Grupo"));
    auto* f = new QFormLayout;
    f->setContentsMargins(9, 9, 9, 9);
    // Builds one row of edit, button and name label, and returns the three through reference
    // parameters into the members. It has to run for both rows before the members are used below.
    auto linha = [this, f](const char* nomeEdit, const char* nomeBotao, const char* nomeRotulo, const QString& rotulo,
                           TEdit*& edit, QToolButton*& botao, QLabel*& texto) {
        auto* w = new QWidget(this);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        edit = new TEdit(w);
        edit->setObjectName(QString::fromLatin1(nomeEdit));
        // At most 999999999 can be typed, which is below the int limit of 2147483647, so the toInt
        // calls in Familia and Grupo cannot overflow.
        edit->setValidator(new QIntValidator(0, 999999999, edit));
        edit->setText(QStringLiteral("0"));
        edit->setFixedWidth(90);
        botao = entities::NovoBotao(w, nomeBotao, QStringLiteral("..."));
        texto = new QLabel(w);
        texto->setObjectName(QString::fromLatin1(nomeRotulo));
        h->addWidget(edit);
        h->addWidget(botao);
        h->addWidget(texto, 1);
        f->addRow(rotulo, w);
    };
    linha("edtFamilia", "btnFamilia", "lblFamilia", QStringLiteral("Família"), edtFamilia, btnFamilia, lblFamilia);
    linha("edtGrupo", "btnGrupo", "lblGrupo", QStringLiteral("Grupo"), edtGrupo, btnGrupo, lblGrupo);
    lblFamilia->setText(kTodas);
    lblGrupo->setText(kTodos);
    FormLayout->addLayout(f, 1);
    // The handlers are connected only after both rows exist and hold their initial "0".
    // edtFamiliaChange writes to the group's controls, which are not there yet while the family
    // row is being built.
    edtFamilia->OnChange = [this](QObject* s) { edtFamiliaChange(s); };
    edtFamilia->OnExit = [this](QObject* s) { edtFamiliaExit(s); };
    edtGrupo->OnExit = [this](QObject* s) { edtGrupoExit(s); };
    ui::on(btnFamilia, &QToolButton::clicked, this, [this](bool) { btnFamiliaClick(btnFamilia); });
    ui::on(btnGrupo, &QToolButton::clicked, this, [this](bool) { btnGrupoClick(btnGrupo); });
    // Each handler copies its button's pointer, because the loop variables are gone by the time a
    // key is pressed.
    for (auto [edit, botao] : {std::pair{edtFamilia, btnFamilia}, std::pair{edtGrupo, btnGrupo}})
        edit->OnKeyDown = [botao](QObject*, int& key, Qt::KeyboardModifiers) {
            // The group button is disabled while the family is 0, and F3 then does nothing.
            if (key == Qt::Key_F3 && botao->isEnabled())
                botao->click();
        };
    resize(460, 170);
}

// Asked of the supplier screen at each call instead of being stored here.
double TF_Entidade2_Fornecedor_Grupo_Adiciona::Fornecedor() const
{
    return entities::fornecedor::CodigoFornecedor();
}

void TF_Entidade2_Fornecedor_Grupo_Adiciona::AbreGrupo(bool abre)
{
    edtGrupo->setEnabled(abre);
    btnGrupo->setEnabled(abre);
    QPalette cores = edtGrupo->palette();
    // The colour is taken from the application's palette, so reopening the edit restores the
    // normal background.
    cores.setColor(QPalette::Base, QApplication::palette().color(abre ? QPalette::Base : QPalette::Window));
    edtGrupo->setPalette(cores);
}

void TF_Entidade2_Fornecedor_Grupo_Adiciona::FormShow(QObject* sender)
{
    TFilter5::FormShow(sender);
    // The family starts at 0, meaning all of them, so there is no single family to choose a group
    // from.
    AbreGrupo(false);
}

// Keeps the group consistent with the family while the user types. Clearing a family of 12 that
// had group 5 sets the group back to 0 and closes its edit, so no group stays behind without its
// family.
void TF_Entidade2_Fornecedor_Grupo_Adiciona::edtFamiliaChange(QObject*)
{
    // No name is looked up at each keystroke; edtFamiliaExit does that once the code is complete.
    if (Familia() != 0) {
        lblFamilia->setText(kTodas);
        AbreGrupo(true);
        return;
    }
    edtGrupo->setText(QStringLiteral("0"));
    lblGrupo->setText(kTodos);
    lblFamilia->setText(kTodas);
    AbreGrupo(false);
}

void TF_Entidade2_Fornecedor_Grupo_Adiciona::edtFamiliaExit(QObject*)
{
    if (Familia() != 0) {
        // A null answer from the lookup turns into an empty label.
        lblFamilia->setText(BuscaCampo(QStringLiteral("TAVRO_MAT.FAMILIA"), QStringLiteral("nome"),
                                       QStringLiteral("codigo_familia"), QString(), Familia())
                                .toString());
        return;
    }
    lblFamilia->setText(kTodas);
    AbreGrupo(false);
    edtFamilia->setFocus();
}

void TF_Entidade2_Fornecedor_Grupo_Adiciona::edtGrupoExit(QObject*)
{
    // Zero or an empty edit means every group, so there is no name to look up.
    if (Grupo() <= 0) {
        lblGrupo->setText(kTodos);
        return;
    }
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral(
        "SELECT /*PRG # 4371*/ nome FROM tavro_mat.grupo WHERE codigo_familia = :codigo_familia AND codigo_grupo = :codigo_grupo"));
    q.ParamByName(QStringLiteral("codigo_familia")).SetAsFloat(Familia());
    q.ParamByName(QStringLiteral("codigo_grupo")).SetAsFloat(Grupo());
    q.Open();
    // A group code that does not exist in the chosen family shows an empty name.
    lblGrupo->setText(q.IsEmpty() ? QString() : q.Fields(0)->AsString());
}

void TF_Entidade2_Fornecedor_Grupo_Adiciona::btnFamiliaClick(QObject*)
{
    edtFamilia->setFocus();
    const double fornecedor = Fornecedor();
    // The join gives one row per group still free, so without DISTINCT a family with three such
    // groups would be listed three times. A family whose active groups are all linked to the
    // supplier already is not listed at all.
    const QVariant familia = entities::PesquisaPropria(
        this,
        QStringLiteral("SELECT /*PRG # 4371*/ DISTINCT f.codigo_familia \"Código\", f.nome \"Familia\"\n"
                       "  FROM tavro_mat.familia f JOIN tavro_mat.grupo g ON g.codigo_familia = f.codigo_familia\n"
                       " WHERE ") +
            QString::fromLatin1(kGrupoLivre) + QStringLiteral("\n ORDER BY f.codigo_familia"),
        1, false, [fornecedor](TQuery& q) { q.ParamByName(QStringLiteral("codigo_fornecedor")).SetAsFloat(fornecedor); });
    // Nothing was chosen, so the edit and its label stay as they are.
    if (familia.isNull())
        return;
    edtFamilia->setText(QString::number(familia.toLongLong()));
    // The lookup sets only the code; the exit handler is called to fetch the name.
    edtFamiliaExit(edtFamilia);
}

void TF_Entidade2_Fornecedor_Grupo_Adiciona::btnGrupoClick(QObject*)
{
    // The lookup lists the groups of one family, so a family code above 0 is needed first.
    if (Familia() <= 0) {
        MessageBox(QStringLiteral("O código da família não é válido."), QStringLiteral("Mensagem"), MB_OK | MB_ICONINFORMATION);
        edtFamilia->setFocus();
        return;
    }
    edtGrupo->setFocus();
    const double fornecedor = Fornecedor();
    const int familia = Familia();
    // Lists only the active groups of this family that the supplier is not linked to, using the
    // same condition as the family lookup. Both parameters have to be set, as kGrupoLivre brings
    // in :codigo_fornecedor.
    const QVariant grupo = entities::PesquisaPropria(
        this,
        QStringLiteral("SELECT /*PRG # 4371*/ g.codigo_grupo \"Código\", g.nome \"Grupo\"\n"
                       "  FROM tavro_mat.grupo g\n"
                       " WHERE g.codigo_familia = :codigo_familia AND ") +
            QString::fromLatin1(kGrupoLivre) + QStringLiteral("\n ORDER BY g.codigo_grupo, g.codigo_familia"),
        1, false, [fornecedor, familia](TQuery& q) {
            q.ParamByName(QStringLiteral("codigo_familia")).SetAsFloat(familia);
            q.ParamByName(QStringLiteral("codigo_fornecedor")).SetAsFloat(fornecedor);
        });
    if (grupo.isNull())
        return;
    edtGrupo->setText(QString::number(grupo.toLongLong()));
    edtGrupoExit(edtGrupo);
}

// Opening the SELECT is what runs the package function; the value it returns is not read. The
// callers pass 0 as the group for a whole family, and 0 for both codes to include everything.
void TF_Entidade2_Fornecedor_Grupo_Adiciona::Inclui(int familia, int grupo)
{
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral(
        "SELECT /*PRG # 4371*/ pkg_grupo_fornecedor.incluir(:p_codigo_familia, :p_codigo_fornecedor, :p_codigo_grupo)"));
    q.ParamByName(QStringLiteral("p_codigo_familia")).SetAsFloat(familia);
    q.ParamByName(QStringLiteral("p_codigo_fornecedor")).SetAsFloat(Fornecedor());
    q.ParamByName(QStringLiteral("p_codigo_grupo")).SetAsFloat(grupo);
    q.Open();
}

void TF_Entidade2_Fornecedor_Grupo_Adiciona::SpeedButton2Click(QObject* sender)
{
    // The dialog closes when the handler ends, whatever the answers.
    TFilter5::SpeedButton2Click(sender);
    // Both codes are read once, and the branches below work on these values. Family 12 with group
    // 3 is included without a question, family 12 with group 0 asks about the whole family, and
    // family 0 asks about everything whatever the group is.
    const int familia = Familia();
    const int grupo = Grupo();
    if (familia > 0 && grupo > 0) {
        Inclui(familia, grupo);
    } else if (familia > 0) {
        if (MessageDlg(QStringLiteral("Deseja incluir todos os registros da familia \"%1\" ?").arg(lblFamilia->text()),
                       MsgKind::Information, kYesNo) == mrYes)
            Inclui(familia, 0);
    } else if (MessageDlg(QStringLiteral("Deseja incluir todas as familias e grupos ?"), MsgKind::Information, kYesNo) == mrYes) {
        Inclui(0, 0);
    }
    // Runs after each branch, even when the question was answered with no. It passes -1 for both
    // codes and not the ones just included, unlike a caller that has one saved link to name. An
    // exception from Inclui skips it.
    entities::fornecedor::AtualizaFamiliaGrupo(int(Fornecedor()), -1, -1);
}

#include "u_entidade2_fornecedor_grupo_adiciona.moc"
