// TF_Entidade2_Cliente_Grupo: one product family and group of the customer, on a query of its own
// prepared for the customer, family and group it edits.

#include "entities/cliente/cliente_aberto.h"
#include "entities/kit/dialogo_linha.h"

#include "entities/componentes.h"
#include "entities/registro_telas.h"
#include "frame/u_tavro.h"
#include "platform/core/exceptions.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dialogs.h"

#include <QFormLayout>
#include <QToolButton>

using namespace tavro;
using namespace tavro::ui;

namespace {

// Edits one product family and group of a customer on its own query instead of the list's row.
// PreparaDetalhe has to come first: the constructor only builds the query, and this method gives
// it the customer, family and group, opens it and starts the insert or edit. Changes are held as
// cached updates and written by usqlGrupoCliente. Leaving a code field fetches its description,
// and changing the family clears the group, since a group belongs to a family. After a save,
// Atualiza has the customer screen refresh its family and group list.
class TF_Entidade2_Cliente_Grupo : public TDialogoLinha<TF_DetailGrid2> {
    Q_OBJECT
public:
    explicit TF_Entidade2_Cliente_Grupo(QWidget* owner) : TDialogoLinha(owner, TGravacaoLinha::PeloDialogo)
    {
        setObjectName(QStringLiteral("F_Entidade2_Cliente_Grupo"));
        SetCaption(QStringLiteral("Família/Grupo"));
        qryGrupoCliente = entities::NovaQuery(this, "qryGrupoCliente",
                                              QStringLiteral("SELECT GC.CODIGO_CLIENTE,\n"
                                                             "       GC.CODIGO_FAMILIA,\n"
                                                             "       F.NOME DESCRICAO_FAMILIA,\n"
                                                             "       GC.CODIGO_GRUPO,\n"
                                                             "       G.NOME DESCRICAO_GRUPO\n"
                                                             "  FROM TAVRO_FIN.GRUPO_CLIENTE GC,\n"
                                                             "       TAVRO_MAT.FAMILIA F,\n"
                                                             "       TAVRO_MAT.GRUPO G\n"
                                                             " WHERE GC.CODIGO_FAMILIA = F.CODIGO_FAMILIA\n"
                                                             "   AND GC.CODIGO_GRUPO   = G.CODIGO_GRUPO\n"
                                                             "   AND G.CODIGO_FAMILIA  = F.CODIGO_FAMILIA\n"
                                                             "   AND GC.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
                                                             "   AND GC.CODIGO_FAMILIA = :CODIGO_FAMILIA\n"
                                                             "   AND GC.CODIGO_GRUPO   = :CODIGO_GRUPO"));
        // Typed once here; PreparaDetalhe supplies the values before each opening.
        for (const char* p : {"CODIGO_CLIENTE", "CODIGO_FAMILIA", "CODIGO_GRUPO"})
            qryGrupoCliente->ParamByName(QString::fromLatin1(p)).SetDataType(ftFloat);
        // The query joins three tables, so edits are cached and written by the statements below,
        // which touch only GRUPO_CLIENTE.
        qryGrupoCliente->SetCachedUpdates(true);
        usqlGrupoCliente = new TUpdateSQL(this);
        // Family and group are both editable and part of the row's key, so the WHERE uses the OLD_
        // values: changing group 3 to 5 sets CODIGO_GRUPO to 5 on the row that still has 3.
        usqlGrupoCliente->ModifySQL().SetText(QStringLiteral(
            "update TAVRO_FIN.GRUPO_CLIENTE\nset\n  CODIGO_FAMILIA = :CODIGO_FAMILIA,\n  CODIGO_GRUPO = :CODIGO_GRUPO\nwhere\n"
            "  CODIGO_FAMILIA = :OLD_CODIGO_FAMILIA and\n  CODIGO_GRUPO = :OLD_CODIGO_GRUPO and\n  CODIGO_CLIENTE = :OLD_CODIGO_CLIENTE"));
        usqlGrupoCliente->InsertSQL().SetText(
            QStringLiteral("insert into TAVRO_FIN.GRUPO_CLIENTE\n  (CODIGO_FAMILIA, CODIGO_GRUPO, CODIGO_CLIENTE)\nvalues\n"
                           "  (:CODIGO_FAMILIA, :CODIGO_GRUPO, :CODIGO_CLIENTE)"));
        usqlGrupoCliente->DeleteSQL().SetText(
            QStringLiteral("delete from TAVRO_FIN.GRUPO_CLIENTE\nwhere\n  CODIGO_FAMILIA = :OLD_CODIGO_FAMILIA and\n"
                           "  CODIGO_GRUPO = :OLD_CODIGO_GRUPO and\n  CODIGO_CLIENTE = :OLD_CODIGO_CLIENTE"));
        qryGrupoCliente->SetUpdateObject(usqlGrupoCliente);
        // The dialog has no field for the customer, so a new row takes it from m_cliente, which
        // must be set before Insert.
        qryGrupoCliente->AfterInsert = [this](TDataSet*) {
            qryGrupoCliente->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsFloat(m_cliente);
        };
        qryGrupoCliente->OnUpdateError = [](TDataSet*, EDatabaseError& e, TUpdateKind, TUpdateAction& action) {
            // The repeated pair is recognised by the constraint's name, found either in the
            // message text or in the error's own constraint field. Other errors get the general
            // message, and in both cases the update is aborted.
            const bool repetido = e.Message().contains(QStringLiteral("TAVRO_FIN.FIN0485_0004"), Qt::CaseInsensitive) ||
                                  e.Constraint().compare(QStringLiteral("TAVRO_FIN.FIN0485_0004"), Qt::CaseInsensitive) == 0;
            MessageBox(repetido ? QStringLiteral("Esta família e este grupo já estão cadastrados.")
                                : QStringLiteral("Erro durante a gravação dos dados."),
                       QStringLiteral("Mensagem"), MB_OK | MB_ICONWARNING);
            action = uaAbort;
        };
        Fonte->SetDataSet(qryGrupoCliente);
        Fonte->OnStateChange = [this](TDataSource*) { B_Grava->setEnabled(EmEdicaoLinha()); };
        DBEdit1 = Edita("DBEdit1", "CODIGO_FAMILIA", QStringLiteral("Família"), &SpeedButton1, "SpeedButton1");
        auto* familia = new TDBText(this);
        familia->setObjectName(QStringLiteral("DBText1"));
        familia->SetDataSource(Fonte);
        familia->SetDataField(QStringLiteral("DESCRICAO_FAMILIA"));
        Formulario()->addRow(QString(), familia);
        DBEdit2 = Edita("DBEdit2", "CODIGO_GRUPO", QStringLiteral("Grupo"), &SpeedButton2, "SpeedButton2");
        auto* grupo = new TDBText(this);
        grupo->setObjectName(QStringLiteral("DBText2"));
        grupo->SetDataSource(Fonte);
        grupo->SetDataField(QStringLiteral("DESCRICAO_GRUPO"));
        Formulario()->addRow(QString(), grupo);
        FormLayout->addStretch(1);
        FirstTabField = DBEdit1;
        DBEdit1->OnExit = [this](QObject*) { Descricao("CODIGO_FAMILIA", "DESCRICAO_FAMILIA", "TAVRO_MAT.Familia", {}); };
        // The group is looked up within the row's family, with a filter such as "Codigo_Familia =
        // 12".
        DBEdit2->OnExit = [this](QObject*) {
            Descricao("CODIGO_GRUPO", "DESCRICAO_GRUPO", "TAVRO_MAT.Grupo",
                      QStringLiteral("Codigo_Familia = %1").arg(familiaAtual()));
        };
        DBEdit1->OnChange = [this](QObject*) {
            // Another family: the group typed for the old one no longer applies.
            if (EmEdicaoLinha() && DBEdit1->text() != m_familiaMostrada) {
                qryGrupoCliente->FieldByName(QStringLiteral("CODIGO_GRUPO"))->Clear();
                qryGrupoCliente->FieldByName(QStringLiteral("DESCRICAO_GRUPO"))->Clear();
            }
            m_familiaMostrada = DBEdit1->text();
        };
        LigaPesquisa(DBEdit1, SpeedButton1, QStringLiteral("CODIGO_FAMILIA"), [this] {
            return Pesquisa(QStringLiteral("SELECT Nome \"Familia\", Codigo_Familia \"Código\" FROM TAVRO_MAT.Familia "), 2,
                            false);
        });
        LigaPesquisa(DBEdit2, SpeedButton2, QStringLiteral("CODIGO_GRUPO"), [this]() -> QVariant {
            // Groups are listed for one family, so without one the search is not opened; the user
            // is sent to the family field and the empty result means nothing was chosen.
            if (DBEdit1->text().trimmed().isEmpty()) {
                MessageBox(QStringLiteral("O código da família não é válido."), QStringLiteral("Mensagem"),
                           MB_OK | MB_ICONINFORMATION);
                DBEdit1->setFocus();
                return {};
            }
            return Pesquisa(
                QStringLiteral(
                    "SELECT Nome \"Grupo\", Codigo_Grupo \"Código\" FROM TAVRO_MAT.Grupo WHERE Grupo.Codigo_Familia = ") +
                    familiaAtual() + QStringLiteral(" "),
                2, false);
        });
        resize(460, 220);
    }

    // Must stay the same dataset that Fonte shows, so that the row being saved is the one on
    // screen.
    TQuery* Item() const override { return qryGrupoCliente; }

    // Q_INVOKABLE lets other files call this by name, as the class itself is local to this one; a
    // change to the name or the parameter types breaks such calls without a compile error. With
    // (7, 3, 5, false) it opens that pair of customer 7 for editing; with (7, -1, -1, true) it
    // starts a new row for customer 7.
    Q_INVOKABLE void PreparaDetalhe(int CCliente, int CFamilia, int CGrupo, bool Insere)
    {
        m_cliente = CCliente;
        m_familia = CFamilia;
        m_grupo = CGrupo;
        // Closed before the parameters change, so that Open runs the query again for the new keys.
        qryGrupoCliente->Close();
        qryGrupoCliente->ParamByName(QStringLiteral("CODIGO_CLIENTE")).SetAsFloat(CCliente);
        qryGrupoCliente->ParamByName(QStringLiteral("CODIGO_FAMILIA")).SetAsFloat(CFamilia);
        qryGrupoCliente->ParamByName(QStringLiteral("CODIGO_GRUPO")).SetAsFloat(CGrupo);
        qryGrupoCliente->Open();
        // Taken after Open so that the family just loaded is not mistaken for a change typed by
        // the user.
        m_familiaMostrada = DBEdit1->text();
        if (Insere)
            qryGrupoCliente->Insert();
        else if (!qryGrupoCliente->IsEmpty())
            qryGrupoCliente->Edit();
        // If the row to edit no longer exists, neither branch runs and the save button follows
        // that state.
        B_Grava->setEnabled(EmEdicaoLinha());
    }

    void B_GravaClick(QObject* sender) override
    {
        TDialogoLinha::B_GravaClick(sender);
        // Runs after the base has saved, so the customer screen reads stored data; an exception
        // from the save skips it.
        Atualiza();
    }

    void B_NovoClick(QObject*) override
    {
        // Pending changes are saved first because PreparaDetalhe closes the query, which would
        // discard them.
        if (EmEdicaoLinha()) {
            GravaItem();
            Atualiza();
        }
        PreparaDetalhe(m_cliente, -1, -1, true);
        FormShow(this);
    }

    void FormClose(QObject* sender, TCloseAction& action) override
    {
        TDialogoLinha::FormClose(sender, action);
        qryGrupoCliente->Close();
    }

    TQuery* qryGrupoCliente = nullptr;
    TUpdateSQL* usqlGrupoCliente = nullptr;
    TDBEdit* DBEdit1 = nullptr;
    TDBEdit* DBEdit2 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* SpeedButton2 = nullptr;

private:
    // The row's family code as a whole number (it names a number of the registry).
    QString familiaAtual() const
    {
        // Converted to an integer first because the text goes into SQL: a family of 1000000
        // formatted as a double would come out as "1e+06", while this gives "1000000".
        return QString::number(qint64(qryGrupoCliente->FieldByName(QStringLiteral("CODIGO_FAMILIA"))->AsFloat()));
    }
    void Descricao(const char* codigo, const char* descricao, const char* tabela, const QString& filtro)
    {
        TField* c = qryGrupoCliente->FieldByName(QString::fromLatin1(codigo));
        // Outside editing, or with the code empty, the description is left as it is.
        if (!EmEdicaoLinha() || c->IsNull())
            return;
        qryGrupoCliente->FieldByName(QString::fromLatin1(descricao))
            ->SetValue(BuscaCampo(QString::fromLatin1(tabela), QStringLiteral("Nome"), QString::fromLatin1(codigo).toLower(),
                                  filtro, c->Value()));
    }
    void Atualiza()
    {
        const int familia = qryGrupoCliente->FieldByName(QStringLiteral("CODIGO_FAMILIA"))->AsInteger();
        const int grupo = qryGrupoCliente->FieldByName(QStringLiteral("CODIGO_GRUPO"))->AsInteger();
        // The dialog also works with no customer screen open; there is then no list to refresh.
        if (TF_Entidade2_Cliente* cliente = entities::cliente::Tela())
            entities::cliente::AtualizaFamiliaGrupo(cliente, m_cliente, familia, grupo);
    }

    // Customer of the last PreparaDetalhe, used for new rows, for B_NovoClick and for refreshing
    // the customer screen.
    int m_cliente = 0;
    int m_familia = -1;
    int m_grupo = -1;
    // Family text last seen in DBEdit1, against which OnChange decides whether the group still
    // applies.
    QString m_familiaMostrada;
};

const entities::TRegistroTela inscricao(QStringLiteral("TF_Entidade2_Cliente_Grupo"), [](QWidget* owner) -> TForm* {
    return TForm::Create<TF_Entidade2_Cliente_Grupo>(owner);
});

}  // namespace

#include "u_entidade2_cliente_grupo.moc"
