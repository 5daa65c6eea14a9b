// TF_Entidade2_Fornecedor_Grupo: one family/group the supplier delivers, on a query of its own
// written in the open transaction; after a save the supplier screen's list follows the row.

#include "entities/fornecedor/fornecedor_aberto.h"

#include "entities/componentes.h"
#include "entities/kit/dialogo_linha.h"
#include "entities/kit/lista.h"
#include "entities/registro_telas.h"
#include "frame/u_tavro.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dialogs.h"

#include <QFormLayout>
#include <QLabel>
#include <QToolButton>

#include <optional>

using namespace tavro;
using namespace tavro::ui;

// Adds or changes one link between a supplier and a material group. PreparaDetalhe has to run
// first: it opens the query on the link's key and, for a new link, starts an insert that the
// AfterInsert handler completes with the supplier. Edits wait as cached updates until they are
// written through the statements of the update object. The two name labels are looked up again
// whenever the row's data changes or an edit is left. After a save, ItemGravado passes the link to
// the supplier screen.
class TF_Entidade2_Fornecedor_Grupo : public TDialogoLinha<TF_DetailGrid2> {
    Q_OBJECT
public:
    explicit TF_Entidade2_Fornecedor_Grupo(QWidget* owner = nullptr);

    TQuery* qryGrupoFornecedor = nullptr;
    TUpdateSQL* usqlGrupoFornecedor = nullptr;
    TDBEdit* DBEdit1 = nullptr;  // family
    TDBEdit* DBEdit2 = nullptr;  // group
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QLabel* lblFamilia = nullptr;
    QLabel* lblGrupo = nullptr;

    TQuery* Item() const override { return qryGrupoFornecedor; }
    // Q_INVOKABLE lets this be called by name through Qt's meta-object system, which matters
    // because the class is declared in a .cpp. The compiler does not report such a caller when the
    // name or the arguments change.
    Q_INVOKABLE void PreparaDetalhe(int CFornec, int CFamilia, int CGrupo, bool Insere);
    void FormClose(QObject* sender, TCloseAction& action) override;

protected:
    void ItemGravado() override;

private:
    void mostraRotulos();
    // The family edit's text as a whole number; none for any other text.
    std::optional<qint64> familiaDigitada() const;
    // Set by PreparaDetalhe, and read by the AfterInsert handler for each new row.
    int m_fornecedor = 0;
};

namespace {

const entities::TRegistroTela inscricao(QStringLiteral("TF_Entidade2_Fornecedor_Grupo"), [](QWidget* owner) -> TForm* {
    return TForm::Create<TF_Entidade2_Fornecedor_Grupo>(owner);
});

// Adds an empty label on a form row of its own, without a caption, so that a name appears under
// the edit added just before it.
QLabel* Rotulo(QWidget* pai, QFormLayout* f, const char* nome)
{
    auto* l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    f->addRow(QString(), l);
    return l;
}

}  // namespace

TF_Entidade2_Fornecedor_Grupo::TF_Entidade2_Fornecedor_Grupo(QWidget* owner) : TDialogoLinha(owner, TGravacaoLinha::PeloDialogo)
{
    setObjectName(QStringLiteral("F_Entidade2_Fornecedor_Grupo"));
    SetCaption(QStringLiteral("Família/Grupo"));
    qryGrupoFornecedor = entities::NovaQuery(
        this, "qryGrupoFornecedor",
        QStringLiteral(
            "SELECT /*PRG # 4371*/ * FROM TAVRO_MAT.GRUPO_FORNECEDOR\n"
            " WHERE CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR AND CODIGO_FAMILIA = :CODIGO_FAMILIA AND CODIGO_GRUPO = :CODIGO_GRUPO"));
    for (const char* p : {"CODIGO_FORNECEDOR", "CODIGO_FAMILIA", "CODIGO_GRUPO"})
        qryGrupoFornecedor->ParamByName(QString::fromLatin1(p)).SetDataType(ftInteger);
    // Cached updates hold the changes in memory until they are applied, and usqlGrupoFornecedor
    // then supplies the SQL.
    qryGrupoFornecedor->SetCachedUpdates(true);
    // The OLD_ parameters carry the values the row had when it was read, so a link is still found
    // after its own key was edited. Changing group 5 to 7 sets CODIGO_GRUPO to 7 where
    // CODIGO_GRUPO is 5. The update leaves the supplier alone, so a link cannot move to another
    // one.
    const QString antigos = QStringLiteral(
        " WHERE CODIGO_FAMILIA = :OLD_CODIGO_FAMILIA AND CODIGO_GRUPO = :OLD_CODIGO_GRUPO\n"
        "   AND CODIGO_FORNECEDOR = :OLD_CODIGO_FORNECEDOR");
    usqlGrupoFornecedor = entities::NovaAtualizacao(
        this, "usqlGrupoFornecedor",
        QStringLiteral("INSERT /*PRG # 4371*/ INTO TAVRO_MAT.GRUPO_FORNECEDOR (CODIGO_FAMILIA, CODIGO_GRUPO, CODIGO_FORNECEDOR)\n"
                       "VALUES (:CODIGO_FAMILIA, :CODIGO_GRUPO, :CODIGO_FORNECEDOR)"),
        QStringLiteral(
            "UPDATE /*PRG # 4371*/ TAVRO_MAT.GRUPO_FORNECEDOR SET CODIGO_FAMILIA = :CODIGO_FAMILIA, CODIGO_GRUPO = :CODIGO_GRUPO\n") +
            antigos,
        QStringLiteral("DELETE /*PRG # 4371*/ FROM TAVRO_MAT.GRUPO_FORNECEDOR\n") + antigos);
    qryGrupoFornecedor->SetUpdateObject(usqlGrupoFornecedor);
    // The supplier has no edit on this dialog, so a new row gets it here; the INSERT statement
    // needs it.
    qryGrupoFornecedor->AfterInsert = [this](TDataSet*) {
        qryGrupoFornecedor->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->SetAsInteger(m_fornecedor);
    };
    // The constraint named here is paired with the message that this family and group are already
    // registered. uaAbort then ends the update instead of skipping the row or trying again.
    qryGrupoFornecedor->OnUpdateError = [](TDataSet*, EDatabaseError& e, TUpdateKind, TUpdateAction& action) {
        entities::fornecedor::MostraErroGravacao(e, QStringLiteral("TAVRO_MAT.MAT0148_0005"),
                                                 QStringLiteral("Esta família e este grupo de materiais já estão cadastrados."),
                                                 QString());
        action = uaAbort;
    };
    Fonte->SetDataSet(qryGrupoFornecedor);
    // The save button can be used only while the row is being inserted or edited.
    Fonte->OnStateChange = [this](TDataSource*) { B_Grava->setEnabled(EmEdicaoLinha()); };
    Fonte->OnDataChange = [this](TDataSource*, TField*) { mostraRotulos(); };

    // Edita also hands back the lookup button through its pointer argument, so these calls must
    // come before LigaPesquisa uses the buttons. Their order with Rotulo sets the order of the
    // form's rows.
    DBEdit1 = Edita("DBEdit1", "CODIGO_FAMILIA", QStringLiteral("Família"), &SpeedButton1, "SpeedButton1");
    lblFamilia = Rotulo(this, Formulario(), "lblFamilia");
    DBEdit2 = Edita("DBEdit2", "CODIGO_GRUPO", QStringLiteral("Grupo"), &SpeedButton2, "SpeedButton2");
    lblGrupo = Rotulo(this, Formulario(), "lblGrupo");
    FormLayout->addStretch(1);
    FirstTabField = DBEdit1;
    for (TDBEdit* e : {DBEdit1, DBEdit2})
        e->OnExit = [this](QObject*) { mostraRotulos(); };

    LigaPesquisa(DBEdit1, SpeedButton1, QStringLiteral("CODIGO_FAMILIA"), [this] {
        return Pesquisa(
            QStringLiteral("SELECT /*PRG # 4371*/ Nome \"Familia\", Codigo_Familia \"Código\" FROM TAVRO_MAT.Familia"), 2, false);
    });
    LigaPesquisa(DBEdit2, SpeedButton2, QStringLiteral("CODIGO_GRUPO"), [this]() -> QVariant {
        // Groups are listed within one family. The family is taken from the edit's text and not
        // from the field, so a code that was typed but has not reached the row yet is the one
        // used.
        const std::optional<qint64> familia = familiaDigitada();
        if (!familia) {
            MessageBox(QStringLiteral("O código da família não é válido."), QStringLiteral("Mensagem"),
                       MB_OK | MB_ICONINFORMATION);
            DBEdit1->setFocus();
            // An empty value is returned in place of a group code.
            return {};
        }
        return entities::PesquisaPropria(
            this,
            QStringLiteral("SELECT /*PRG # 4371*/ Nome \"Grupo\", Codigo_Grupo \"Código\" FROM TAVRO_MAT.Grupo\n"
                           " WHERE Codigo_Familia = :codigo_familia"),
            2, false, [familia](TQuery& q) { q.ParamByName(QStringLiteral("codigo_familia")).SetAsFloat(double(*familia)); });
    });
    resize(460, 200);
}

std::optional<qint64> TF_Entidade2_Fornecedor_Grupo::familiaDigitada() const
{
    bool ok = false;
    // The conversion fails on empty text, on other characters and on numbers too large for 64
    // bits; negatives are refused after it. So " 12 " gives 12, while "", "12a" and "-3" give
    // none. Zero is accepted.
    const qint64 familia = DBEdit1->text().trimmed().toLongLong(&ok);
    if (!ok || familia < 0)
        return std::nullopt;
    return familia;
}

// Loads the link to edit or starts a new one, and can be called again for another link because it
// closes the query first.
void TF_Entidade2_Fornecedor_Grupo::PreparaDetalhe(int CFornec, int CFamilia, int CGrupo, bool Insere)
{
    // Must be set before Insert below, which runs the AfterInsert handler that reads it.
    m_fornecedor = CFornec;
    TQuery* q = qryGrupoFornecedor;
    q->Close();
    q->ParamByName(QStringLiteral("CODIGO_FORNECEDOR")).SetAsInteger(CFornec);
    q->ParamByName(QStringLiteral("CODIGO_FAMILIA")).SetAsInteger(CFamilia);
    q->ParamByName(QStringLiteral("CODIGO_GRUPO")).SetAsInteger(CGrupo);
    q->Open();
    // Insert needs an open data set, so the query is opened for a new link as well.
    if (Insere)
        q->Insert();
    B_Grava->setEnabled(EmEdicaoLinha());
    mostraRotulos();
}

// Shows the names that belong to the two codes of the row. A null code, or a pair that is not in
// the table, gives an empty label.
void TF_Entidade2_Fornecedor_Grupo::mostraRotulos()
{
    // The edits and the data source can call this while the query is closed, when there is no row
    // to read.
    if (!qryGrupoFornecedor->Active())
        return;
    TField* familia = qryGrupoFornecedor->FieldByName(QStringLiteral("CODIGO_FAMILIA"));
    TField* grupo = qryGrupoFornecedor->FieldByName(QStringLiteral("CODIGO_GRUPO"));
    lblFamilia->setText(familia->IsNull() ? QString()
                                          : BuscaCampo(QStringLiteral("TAVRO_MAT.FAMILIA"), QStringLiteral("Nome"),
                                                       QStringLiteral("Codigo_Familia"), QString(), familia->AsFloat())
                                                .toString());
    QString nomeGrupo;
    // A group is identified by family and group together, so its name is looked up only when both
    // codes are present.
    if (!familia->IsNull() && !grupo->IsNull()) {
        TQuery q;
        q.SetDatabaseName(QStringLiteral("Data_Base"));
        q.SQL().SetText(
            QStringLiteral("SELECT /*PRG # 4371*/ Nome FROM TAVRO_MAT.Grupo\n"
                           " WHERE Codigo_Familia = :codigo_familia AND Codigo_Grupo = :codigo_grupo"));
        q.ParamByName(QStringLiteral("codigo_familia")).SetAsFloat(familia->AsFloat());
        q.ParamByName(QStringLiteral("codigo_grupo")).SetAsFloat(grupo->AsFloat());
        q.Open();
        if (!q.IsEmpty())
            nomeGrupo = q.Fields(0)->AsString();
    }
    lblGrupo->setText(nomeGrupo);
}

// Reads the key from the saved row and not from the query's parameters, since the user may have
// changed the family or the group after the dialog was opened.
void TF_Entidade2_Fornecedor_Grupo::ItemGravado()
{
    // This dialog can also be built without the supplier screen, and then there is no list to
    // bring up to date.
    if (entities::fornecedor::Aberta()) {
        TQuery* q = qryGrupoFornecedor;
        entities::fornecedor::AtualizaFamiliaGrupo(q->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsInteger(),
                                                   q->FieldByName(QStringLiteral("CODIGO_FAMILIA"))->AsInteger(),
                                                   q->FieldByName(QStringLiteral("CODIGO_GRUPO"))->AsInteger());
    }
}

void TF_Entidade2_Fornecedor_Grupo::FormClose(QObject* sender, TCloseAction& action)
{
    // The base class handles the closing while the row is still open; the query is closed only
    // after that.
    TDialogoLinha::FormClose(sender, action);
    qryGrupoFornecedor->Close();
}

#include "u_entidade2_fornecedor_grupo.moc"
