// TF_Entidade2_Fornecedor_Material: one material the supplier delivers, with the supplier's own code,
// description, unit and classification, on a query of its own written in the open transaction;
// after a save the supplier screen's material list follows the row.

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
#include <QStringList>
#include <QToolButton>

using namespace tavro;
using namespace tavro::ui;

// PreparaDetalhe has to run before the dialog is shown, because it stores the codes that the
// insert and the search read later and opens the row the edits are bound to. From there Fonte
// links the query to the controls, its events keep the save button and the material's name in
// step, and ItemGravado passes the saved row's codes on to the supplier screen.
class TF_Entidade2_Fornecedor_Material : public TDialogoLinha<TF_DetailGrid2> {
    Q_OBJECT
public:
    explicit TF_Entidade2_Fornecedor_Material(QWidget* owner = nullptr);

    TQuery* qryMaterialFornecedor = nullptr;
    TUpdateSQL* usqlMaterialFornecedor = nullptr;
    TQuery* qryUnidade = nullptr;
    TDataSource* dsUnidade = nullptr;
    TDBEdit* DBEdit1 = nullptr;                      // material
    TDBEdit* DBEdit2 = nullptr;                      // the supplier's code
    TDBEdit* DBEdit3 = nullptr;                      // description
    TDBLookupComboBox* DBLookupComboBox1 = nullptr;  // unit
    QToolButton* SpeedButton1 = nullptr;
    QLabel* lblMaterial = nullptr;

    TQuery* Item() const override { return qryMaterialFornecedor; }
    // Q_INVOKABLE lets it be called by name through Qt's meta-object, which matters because the
    // class is declared only in this .cpp. A call made that way finds out about a changed name or
    // parameter list at run time, not when compiling.
    Q_INVOKABLE void PreparaDetalhe(int CFornec, int CFamilia, int CGrupo, double CMaterial, bool Insere);
    void FormShow(QObject* sender) override;
    void FormClose(QObject* sender, TCloseAction& action) override;
    // The exit and the key handler of the six edits.
    virtual void DBEdit1Exit(QObject* sender);
    virtual void DBEdit1KeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);

protected:
    void ItemGravado() override;

private:
    // The material's name in the label.
    void mostraMaterial();
    // Set by PreparaDetalhe and copied into a new row by AfterInsert; 0 until then.
    int m_fornecedor = 0;
    // The family and the group only narrow the material search; neither is written to the row.
    int m_familia = 0;
    int m_grupo = 0;
};

namespace {

// The registration happens while static objects are built, before any screen is opened. The text
// is the key the screen is registered under, so it must stay the same as the name its openers use.
const entities::TRegistroTela inscricao(QStringLiteral("TF_Entidade2_Fornecedor_Material"), [](QWidget* owner) -> TForm* {
    return TForm::Create<TF_Entidade2_Fornecedor_Material>(owner);
});

// The stored columns after the key and the supplier.
const char* const kColunas[] = {
    "CODIGO_MATERIAL", "CODIGO_MATERIAL_FORNECEDOR", "DESCRICAO", "CODIGO_UNIDADE_MEDIDA", "CATEGORIA", "SUBCATEGORIA", "GRUPO",
    "SUBGRUPO"};

// The supplier's classification edits: name, column, caption.
struct TClassificacao {
    const char* nome;
    const char* coluna;
    const char* rotulo;
};
// The order here is the order of the rows on the form. An entry needs its column in kColunas too,
// or what is typed would not be part of the INSERT and UPDATE.
const TClassificacao kClassificacao[] = {
    {"DBEdit4", "CATEGORIA", "Categoria"},
    {"DBEdit5", "SUBCATEGORIA", "Subcategoria"},
    {"DBEdit6", "GRUPO", "Grupo"},
    {"DBEdit7", "SUBGRUPO", "Subgrupo"},
};

}  // namespace

TF_Entidade2_Fornecedor_Material::TF_Entidade2_Fornecedor_Material(QWidget* owner)
    : TDialogoLinha(owner, TGravacaoLinha::PeloDialogo)
{
    setObjectName(QStringLiteral("F_Entidade2_Fornecedor_Material"));
    SetCaption(QStringLiteral("Material"));
    // Rows are read from the view V_MATERIAL_FORNECEDOR but written to the table
    // MATERIAL_FORNECEDOR, which is why the query needs an update object with statements of its
    // own. The view has to supply each column named in kColunas, since the statements take their
    // values from the fields.
    qryMaterialFornecedor = entities::NovaQuery(
        this, "qryMaterialFornecedor",
        QStringLiteral("SELECT /*PRG # 4371*/ * FROM TAVRO_MAT.V_MATERIAL_FORNECEDOR\n"
                       " WHERE CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR AND CODIGO_MATERIAL = :CODIGO_MATERIAL"));
    qryMaterialFornecedor->ParamByName(QStringLiteral("CODIGO_FORNECEDOR")).SetDataType(ftInteger);
    qryMaterialFornecedor->ParamByName(QStringLiteral("CODIGO_MATERIAL")).SetDataType(ftFloat);
    // With cached updates a post stays in the dataset, and the table changes only when the updates
    // are applied through usqlMaterialFornecedor.
    qryMaterialFornecedor->SetCachedUpdates(true);
    // One pass over kColunas builds the three lists, so the INSERT's columns and values cannot get
    // out of order. DESCRICAO, for example, gives "DESCRICAO" in colunas, ":DESCRICAO" in valores
    // and "DESCRICAO = :DESCRICAO" in sets, as arg replaces both %1 marks.
    QStringList colunas, valores, sets;
    for (const char* c : kColunas) {
        const QString n = QString::fromLatin1(c);
        colunas << n;
        valores << QLatin1Char(':') + n;
        sets << QStringLiteral("%1 = :%1").arg(n);
    }
    // The sequential key and the supplier appear in the INSERT only, so an edit cannot move a row
    // to another supplier. The UPDATE and the DELETE find the row by the OLD_ value of the key,
    // which is the value it had when read.
    usqlMaterialFornecedor =
        entities::NovaAtualizacao(this, "usqlMaterialFornecedor",
                                  QStringLiteral("INSERT /*PRG # 4371*/ INTO TAVRO_MAT.MATERIAL_FORNECEDOR\n"
                                                 "  (SEQUENCIAL_MATERIAL_FORNECEDOR, CODIGO_FORNECEDOR, %1)\n"
                                                 "VALUES (:SEQUENCIAL_MATERIAL_FORNECEDOR, :CODIGO_FORNECEDOR, %2)")
                                      .arg(colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", "))),
                                  QStringLiteral("UPDATE /*PRG # 4371*/ TAVRO_MAT.MATERIAL_FORNECEDOR SET\n  %1\n"
                                                 " WHERE SEQUENCIAL_MATERIAL_FORNECEDOR = :OLD_SEQUENCIAL_MATERIAL_FORNECEDOR")
                                      .arg(sets.join(QStringLiteral(",\n  "))),
                                  QStringLiteral("DELETE /*PRG # 4371*/ FROM TAVRO_MAT.MATERIAL_FORNECEDOR\n"
                                                 " WHERE SEQUENCIAL_MATERIAL_FORNECEDOR = :OLD_SEQUENCIAL_MATERIAL_FORNECEDOR"));
    qryMaterialFornecedor->SetUpdateObject(usqlMaterialFornecedor);
    // The lambda reads m_fornecedor when the insert happens, not when the dialog is built, so
    // PreparaDetalhe must store the supplier before it calls Insert.
    qryMaterialFornecedor->AfterInsert = [this](TDataSet*) {
        TQuery* q = qryMaterialFornecedor;
        q->FieldByName(QStringLiteral("SEQUENCIAL_MATERIAL_FORNECEDOR"))
            ->SetAsFloat(GetSequencia(QStringLiteral("TAVRO_MAT.SQ_MATERIAL_FORNECEDOR")));
        q->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->SetAsInteger(m_fornecedor);
    };
    // The database's text stays out of the message.
    qryMaterialFornecedor->OnUpdateError = [](TDataSet*, EDatabaseError& e, TUpdateKind, TUpdateAction& action) {
        entities::fornecedor::MostraErroGravacao(e, QStringLiteral("TAVRO_MAT.MAT0166_0001"),
                                                 QStringLiteral("Este material já está cadastrado."),
                                                 QStringLiteral("Erro durante a gravação dos dados."));
        action = uaAbort;
    };
    Fonte->SetDataSet(qryMaterialFornecedor);
    Fonte->OnStateChange = [this](TDataSource*) { B_Grava->setEnabled(EmEdicaoLinha()); };
    // The field argument is ignored, so a change to another column also looks the name up again.
    Fonte->OnDataChange = [this](TDataSource*, TField*) { mostraMaterial(); };

    qryUnidade = entities::NovaQuery(this, "qryUnidade", QStringLiteral("select * from tavro_mat.unidade_medida"));
    dsUnidade = new TDataSource(this);
    dsUnidade->setObjectName(QStringLiteral("dsUnidade"));
    dsUnidade->SetDataSet(qryUnidade);

    DBEdit1 = Edita("DBEdit1", "CODIGO_MATERIAL", QStringLiteral("Material"), &SpeedButton1, "SpeedButton1");
    lblMaterial = new QLabel(this);
    lblMaterial->setObjectName(QStringLiteral("lblMaterial"));
    Formulario()->addRow(QString(), lblMaterial);
    DBEdit2 = Edita("DBEdit2", "CODIGO_MATERIAL_FORNECEDOR", QStringLiteral("Código Material no Fornecedor"));
    DBEdit3 = Edita("DBEdit3", "DESCRICAO", QStringLiteral("Descrição"));
    DBEdit3->setMaxLength(40);
    DBLookupComboBox1 = new TDBLookupComboBox(this);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    // Two sources meet in this combo: the list comes from dsUnidade and shows DESCRICAO, while the
    // chosen CODIGO_UNIDADE_MEDIDA goes to the material row through Fonte.
    DBLookupComboBox1->SetListSource(dsUnidade);
    DBLookupComboBox1->SetKeyField(QStringLiteral("CODIGO_UNIDADE_MEDIDA"));
    DBLookupComboBox1->SetListField(QStringLiteral("DESCRICAO"));
    DBLookupComboBox1->SetDataSource(Fonte);
    DBLookupComboBox1->SetDataField(QStringLiteral("CODIGO_UNIDADE_MEDIDA"));
    Formulario()->addRow(QStringLiteral("Unidade Medida"), DBLookupComboBox1);
    // DBEdit3, the description, is left out on purpose of this list: only the two codes and the
    // four classification edits get the shared handlers, 2 + 4 = 6.
    QList<TDBEdit*> edits{DBEdit1, DBEdit2};
    for (const TClassificacao& c : kClassificacao)
        edits << Edita(c.nome, c.coluna, QString::fromUtf8(c.rotulo));
    FormLayout->addStretch(1);
    FirstTabField = DBEdit1;

    // The inner lambda reads m_familia and m_grupo each time a search runs, so it follows the
    // latest PreparaDetalhe even though it is set up here.
    LigaPesquisa(DBEdit1, SpeedButton1, QStringLiteral("CODIGO_MATERIAL"), [this] {
        return entities::PesquisaPropria(
            this,
            QStringLiteral("SELECT /*PRG # 4371*/ NOME \"Nome\", CODIGO_MATERIAL \"Código\" FROM TAVRO_MAT.MATERIAL\n"
                           " WHERE NOME LIKE :wordsearch AND CODIGO_FAMILIA = :codigo_familia AND CODIGO_GRUPO = :codigo_grupo"),
            2, true, [this](TQuery& q) {
                q.ParamByName(QStringLiteral("codigo_familia")).SetAsFloat(m_familia);
                q.ParamByName(QStringLiteral("codigo_grupo")).SetAsFloat(m_grupo);
            });
    });
    // The six edits share the exit and F3.
    for (TDBEdit* e : edits) {
        e->OnExit = [this](QObject* s) { DBEdit1Exit(s); };
        e->OnKeyDown = [this](QObject* s, int& key, Qt::KeyboardModifiers shift) { DBEdit1KeyDown(s, key, shift); };
    }
    resize(520, 330);
}

void TF_Entidade2_Fornecedor_Material::PreparaDetalhe(int CFornec, int CFamilia, int CGrupo, double CMaterial, bool Insere)
{
    m_fornecedor = CFornec;
    m_familia = CFamilia;
    m_grupo = CGrupo;
    TQuery* q = qryMaterialFornecedor;
    // The query is closed before its parameters change, so that Open fetches the row for the new
    // pair of codes. An insert needs the open as well, since Insert works only on an active
    // dataset.
    q->Close();
    q->ParamByName(QStringLiteral("CODIGO_FORNECEDOR")).SetAsInteger(CFornec);
    q->ParamByName(QStringLiteral("CODIGO_MATERIAL")).SetAsFloat(CMaterial);
    q->Open();
    if (Insere)
        q->Insert();
    B_Grava->setEnabled(EmEdicaoLinha());
    mostraMaterial();
}

void TF_Entidade2_Fornecedor_Material::FormShow(QObject* sender)
{
    // Closing and opening again makes each showing read the units afresh, so units added in the
    // meantime are listed.
    qryUnidade->Close();
    qryUnidade->Open();
    TDialogoLinha::FormShow(sender);
    // Opened by "Modifica": the material stays.
    const bool modifica = entities::fornecedor::Modifica();
    // This comes after the base FormShow so that these settings are the last applied. A disabled
    // edit cannot take the focus, which is why it goes to DBEdit2 when the material is fixed.
    DBEdit1->SetReadOnly(modifica);
    DBEdit1->setEnabled(!modifica);
    SpeedButton1->setEnabled(!modifica);
    (modifica ? DBEdit2 : DBEdit1)->setFocus();
}

void TF_Entidade2_Fornecedor_Material::mostraMaterial()
{
    TQuery* q = qryMaterialFornecedor;
    // Fonte can report a change while PreparaDetalhe has the query closed, so the field is fetched
    // only when the query is active. A closed query or a null material empties the label instead
    // of leaving the previous name there.
    TField* material = q->Active() ? q->FieldByName(QStringLiteral("CODIGO_MATERIAL")) : nullptr;
    lblMaterial->setText(!material || material->IsNull()
                             ? QString()
                             : BuscaCampo(QStringLiteral("TAVRO_MAT.MATERIAL"), QStringLiteral("Nome"),
                                          QStringLiteral("Codigo_Material"), QString(), material->AsFloat())
                                   .toString());
}

void TF_Entidade2_Fornecedor_Material::DBEdit1Exit(QObject*)
{
    mostraMaterial();
    TQuery* q = qryMaterialFornecedor;
    if (!q->Active() || q->FieldByName(QStringLiteral("CODIGO_MATERIAL"))->IsNull())
        return;
    // The supplier's code is the material's until one is typed.
    TField* codigo = q->FieldByName(QStringLiteral("CODIGO_MATERIAL_FORNECEDOR"));
    // With material 1234 and no supplier's code, leaving the edit writes "1234"; a typed "AB-7" is
    // kept. As the six edits share this exit, a code that was cleared is filled again on leaving.
    // PoeEmEdicao comes first because a field can be written only while its row is being edited.
    if (codigo->AsString().isEmpty()) {
        PoeEmEdicao();
        codigo->SetAsString(q->FieldByName(QStringLiteral("CODIGO_MATERIAL"))->AsString());
    }
}

void TF_Entidade2_Fornecedor_Material::DBEdit1KeyDown(QObject*, int& key, Qt::KeyboardModifiers)
{
    // F3 goes through the button, so it does nothing while FormShow has the button disabled for a
    // fixed material.
    if (key == Qt::Key_F3 && SpeedButton1->isEnabled())
        SpeedButton1->click();
}

void TF_Entidade2_Fornecedor_Material::ItemGravado()
{
    // The codes come from the saved row and not from PreparaDetalhe's arguments, because on an
    // insert the user chooses the material in the dialog.
    if (entities::fornecedor::Aberta()) {
        TQuery* q = qryMaterialFornecedor;
        entities::fornecedor::AtualizaMaterial(q->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsInteger(),
                                               q->FieldByName(QStringLiteral("CODIGO_MATERIAL"))->AsInteger());
    }
}

void TF_Entidade2_Fornecedor_Material::FormClose(QObject* sender, TCloseAction& action)
{
    // The base handler runs first and so still finds the row open.
    TDialogoLinha::FormClose(sender, action);
    qryMaterialFornecedor->Close();
}

#include "u_entidade2_fornecedor_material.moc"
