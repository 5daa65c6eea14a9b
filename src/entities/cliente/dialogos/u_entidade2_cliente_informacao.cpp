// TF_Entidade2_Cliente_Informacao: one piece of information about the customer per supplier; a type
// that restricts its values accepts only the values of its list.

#include "entities/kit/dialogo_linha.h"

#include "entities/componentes.h"
#include "entities/registro_telas.h"
#include "framework/c_pesquisa_global.h"
#include "frame/u_tavro.h"
#include "platform/core/exceptions.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dialogs.h"

#include <QFormLayout>
#include <QToolButton>

using namespace tavro;
using namespace tavro::ui;

namespace {

// Leaving a field drives the dialog: each exit handler reads the code just typed, looks up its
// text and writes it into the same row, where the DBText below the field shows it. The value comes
// last because both its search and its check depend on the type already held by the row.
class TF_Entidade2_Cliente_Informacao : public TDialogoLinha<TF_DetailGrid2> {
public:
    explicit TF_Entidade2_Cliente_Informacao(QWidget* owner) : TDialogoLinha(owner, TGravacaoLinha::PelaLista)
    {
        setObjectName(QStringLiteral("F_Entidade2_Cliente_Informacao"));
        SetCaption(QStringLiteral("Cliente Informações"));
        // The order of the Edita and texto calls is the order of the form's rows, so each text
        // lands right under its code. The button numbers do not follow the fields: SpeedButton3
        // serves the type (DBEdit2) and SpeedButton2 the value (DBEdit3).
        DBEdit1 = Edita("DBEdit1", "CODIGO_FORNECEDOR", QStringLiteral("Fornecedor"), &SpeedButton1, "SpeedButton1");
        texto("DBText1", "RAZAO_SOCIAL");
        DBEdit2 = Edita("DBEdit2", "ID_TIPO_INFORMACAO", QStringLiteral("Tipo Informação"), &SpeedButton3, "SpeedButton3");
        texto("DBText2", "DESCRICAO");
        DBEdit3 = Edita("DBEdit3", "VALOR", QStringLiteral("Valor"), &SpeedButton2, "SpeedButton2");
        texto("DBText3", "DESCRICAO_VALOR");
        FormLayout->addStretch(1);
        FirstTabField = DBEdit1;
        // RAZAO_SOCIAL is overwritten with the lookup's result on each exit while the row is in
        // edit, so the name shown cannot stay behind when the code changes.
        DBEdit1->OnExit = [this](QObject*) {
            Define("RAZAO_SOCIAL", BuscaCampo(QStringLiteral("TAVRO_MAT.Fornecedor"), QStringLiteral("Razao_Social"),
                                              QStringLiteral("Codigo_Fornecedor"), QString(), Valor("CODIGO_FORNECEDOR")));
        };
        DBEdit2->OnExit = [this](QObject*) {
            Define("DESCRICAO", BuscaCampo(QStringLiteral("TAVRO_fin.tipo_informacao"), QStringLiteral("descricao"),
                                           QStringLiteral("id_tipo_informacao"), QString(), Valor("ID_TIPO_INFORMACAO")));
        };
        DBEdit3->OnExit = [this](QObject*) { ValorExit(); };
        // The 1 is the position of the code in the select list, which is what goes into
        // CODIGO_FORNECEDOR; reordering the columns means changing this number. The true goes with
        // the :WordSearch parameter in the text.
        LigaPesquisa(DBEdit1, SpeedButton1, QStringLiteral("CODIGO_FORNECEDOR"), [this] {
            return Pesquisa(QStringLiteral("Select CODIGO_FORNECEDOR \"Código\", Razao_social \"Razão Social\"\n"
                                           "From Tavro_MAT.FORNECEDOR\nWhere Razao_social Like :WordSearch"),
                            1, true);
        });
        LigaPesquisa(DBEdit2, SpeedButton3, QStringLiteral("ID_TIPO_INFORMACAO"), [this] {
            return Pesquisa(QStringLiteral("Select ID_TIPO_INFORMACAO \"Código\", Descricao \"Descrição\"\n"
                                           "From Tavro_Fin.TIPO_INFORMACAO\nWhere Descricao Like :WordSearch"),
                            1, true);
        });
        // The value has its own search function because its list needs a second parameter, the
        // type of the current row.
        LigaPesquisa(DBEdit3, SpeedButton2, QStringLiteral("VALOR"), [this] { return PesquisaValor(); });
        resize(560, 240);
    }

    void FormShow(QObject* sender) override
    {
        TDialogoLinha::FormShow(sender);
        // Supplier and type make the row's key: chosen only for a new row.
        const bool inserindo = MainTable && MainTable->State() == dsInsert;
        // Set both ways at each show, so a dialog shown again for another row does not keep the
        // previous state. Without a MainTable the flag is false and the key stays locked. The
        // value is left out of the list and can be changed on an existing row.
        for (QWidget* w : std::initializer_list<QWidget*>{DBEdit1, DBEdit2, SpeedButton1, SpeedButton3})
            w->setEnabled(inserindo);
    }

    TDBEdit* DBEdit1 = nullptr;
    TDBEdit* DBEdit2 = nullptr;
    TDBEdit* DBEdit3 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* SpeedButton3 = nullptr;
    QToolButton* SpeedButton2 = nullptr;

private:
    // Adds a bound text under an empty caption, which lines it up with the edit of the row above.
    // It shows whatever the exit handlers put into the field.
    void texto(const char* nome, const char* campo)
    {
        auto* t = new TDBText(this);
        t->setObjectName(QString::fromLatin1(nome));
        t->SetDataSource(Fonte);
        t->SetDataField(QString::fromLatin1(campo));
        Formulario()->addRow(QString(), t);
    }
    QVariant Valor(const char* campo) const { return MainTable->FieldByName(QString::fromLatin1(campo))->Value(); }
    // Writes only while the row is being edited, so tabbing through a row that is merely being
    // viewed changes nothing. An empty QVariant is a valid argument and is how a description is
    // cleared.
    void Define(const char* campo, const QVariant& v)
    {
        if (!EmEdicaoLinha())
            return;
        MainTable->FieldByName(QString::fromLatin1(campo))->SetValue(v);
    }
    // Offers only the values listed for the type in the row at the moment of the search, so the
    // type has to be filled in first. The result is built before the guard goes out of scope and
    // is returned by value.
    QVariant PesquisaValor()
    {
        auto* pesquisa = TForm::Create<TF_PesquisaGlobal>(this);
        entities::TLiberaTela libera{pesquisa};
        pesquisa->Query->SQL().SetText(
            QStringLiteral("Select valor \"Valor\", Descricao \"Descrição\"\n"
                           "  From Tavro_Fin.tipo_informacao_valor \n"
                           " Where descricao Like :WordSearch\n"
                           "   and id_tipo_informacao = :id_tipo_informacao "));
        pesquisa->Query->ParamByName(QStringLiteral("id_tipo_informacao"))
            .SetAsFloat(MainTable->FieldByName(QStringLiteral("ID_TIPO_INFORMACAO"))->AsFloat());
        pesquisa->ResultField = 1;
        pesquisa->WordSearch = true;
        return pesquisa->Open();
    }
    // One query answers two questions: which description the value has, and whether it is in the
    // type's list. Take a value "X" that is not listed: with restricao_valor 0 it is accepted with
    // no description, with restricao_valor 1 it is refused. A listed value passes in both cases.
    void ValorExit()
    {
        if (!EmEdicaoLinha())
            return;
        const QVariant tipo = Valor("ID_TIPO_INFORMACAO");
        const QString valor = MainTable->FieldByName(QStringLiteral("VALOR"))->AsString();
        TQuery q;
        q.SetDatabaseName(QStringLiteral("Data_Base"));
        q.SQL().SetText(
            QStringLiteral("select descricao from tavro_fin.tipo_informacao_valor \n"
                           " where id_tipo_informacao = :id_tipo_informacao \n"
                           "   and valor = :valor "));
        q.ParamByName(QStringLiteral("id_tipo_informacao")).SetAsFloat(tipo.toDouble());
        q.ParamByName(QStringLiteral("valor")).SetAsString(valor);
        q.Open();
        // Written before the check, so a value that is refused has already lost the description of
        // the value before it.
        Define("DESCRICAO_VALOR", q.IsEmpty() ? QVariant() : q.Fields(0)->Value());
        // Only 1 restricts. A NULL setting turns into 0 through toInt(), which leaves the type
        // open to free values.
        const bool restrito = BuscaCampo(QStringLiteral("tavro_fin.tipo_informacao"), QStringLiteral("restricao_valor"),
                                         QStringLiteral("id_tipo_informacao"), QString(), tipo)
                                  .toInt() == 1;
        if (restrito && q.IsEmpty()) {
            MessageDlg(QStringLiteral("Valor inválido para este tipo de informação !"), MsgKind::Error, kOK);
            Abort();
        }
    }
};

// The class is in an unnamed namespace, so other units reach it through this registration, by the
// name given here. The object is built during static initialisation; renaming the string breaks
// whoever asks for the screen by that name.
const entities::TRegistroTela inscricao(QStringLiteral("TF_Entidade2_Cliente_Informacao"), [](QWidget* owner) -> TForm* {
    return TForm::Create<TF_Entidade2_Cliente_Informacao>(owner);
});

}  // namespace
