// The "Recebimento" tab: the sanitary authority with the inspection number (open to raw-material
// suppliers only), the reception form of products and materials, which clears the models it does
// not use (one table), and the file and label models checked on leaving their edits.

#include "entities/fornecedor/u_entidade2_fornecedor.h"

#include "entities/componentes.h"
#include "entities/kit/ligacoes.h"
#include "frame/u_tavro.h"
#include "platform/core/exceptions.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dialogs.h"

#include <QFormLayout>
#include <QVBoxLayout>

using namespace tavro;
using namespace tavro::ui;

namespace {

// The reception forms (FORMA_RECEPCAO_PROD_MAT, empty: no rule) and the models each clears.
struct TFormaRecepcao {
    // Stored in FORMA_RECEPCAO_PROD_MAT as it stands, except that an entry with an empty code is
    // stored as null by DBLkpCb_FormaRecepProdMatClick.
    const char* codigo;
    // Doubles as the key of the combo, so the texts must stay distinct. SqlFormasRecepcao puts
    // them between single quotes, so they must hold no apostrophe.
    const char* descricao;
    bool limpaArquivo;
    bool limpaEtiqueta;
};

// The order counts twice: the first entry is the fallback of FormaRecepcao, and the position of an
// entry becomes its place in the list shown. As an example of the two marks, code "0" keeps the
// file model and clears the label model, while code "1" does the reverse.
const TFormaRecepcao kFormasRecepcao[] = {
    {"", "Sem Regra Definida", true, true},
    {"0", "Recepcionar pela Etiqueta do Fornecedor usando dados do arquivo", false, true},
    {"1", "Recepcionar pela Etiqueta do Fornecedor usando dados do codbar", true, false},
    {"2", "Recepcionar com Etiqueta Própria e completar dados", true, true},
    {"3", "Recepcionar com Etiqueta Própria manualmente", true, true},
    {"4", "Gerar Etiquetas Automaticamente usando dados do arquivo", true, false},
};

// Finds the entry by the stored code, compared exactly. The reference points into the static
// table, so it stays valid after the return.
const TFormaRecepcao& FormaRecepcao(const QString& codigo)
{
    for (const TFormaRecepcao& f : kFormasRecepcao)
        if (codigo == QLatin1String(f.codigo))
            return f;
    // A code outside the table is treated as the first entry, which clears both models.
    return kFormasRecepcao[0];
}

// The fixed list of the reception forms, as rows (code, text) in their order.
QString SqlFormasRecepcao()
{
    QStringList linhas;
    // ORDEM is the number of rows gathered so far, read before the new row is appended: "Sem Regra
    // Definida" gets 0, the form with code "0" gets 1, and the last form gets 5.
    for (const TFormaRecepcao& f : kFormasRecepcao)
        linhas << QStringLiteral("SELECT %1 \"ORDEM\", '%2' \"CODIGO\", '%3' \"DESCRICAO\" FROM DUAL")
                      .arg(linhas.size())
                      .arg(QString::fromLatin1(f.codigo), QString::fromUtf8(f.descricao));
    // UNION ALL promises no order of its own, so the outer SELECT sorts by ORDEM and leaves that
    // column out of the result.
    return QStringLiteral("SELECT \"CODIGO\", \"DESCRICAO\" FROM (\n") + linhas.join(QStringLiteral(" UNION ALL\n")) +
           QStringLiteral("\n) f ORDER BY \"ORDEM\"");
}

// criaRecebimento picks these entries by position: 0 is SIF, 1 the file model, 2 the label model.
// The edit and button names of the two models are repeated in criaCamposCodificados, where the
// search and the exit check are attached, so a rename must reach both places.
const entities::TLigacao kLigacoesRecebimento[] = {
    {"recebimento", "DBE_SIF", "SIF", "SIF", entities::TTipoLigacao::Maiusculas},
    {"recebimento", "DBE_RecModeloArquivoFornecedor", "ID_LAYOUT_ARQUIVO_EXP_REC", "Modelo Arquivo", entities::TTipoLigacao::Edit,
     "DBText_RecModeloArquivo", "DESCRICAO_MODELO_ARQUIVO", "Btn_RecModeloArquivo"},
    {"recebimento", "DBE_RecModeloEtiquetaFornecedor", "ID_LAYOUT_ETIQUETA_TERCEIROS", "Modelo Etiqueta",
     entities::TTipoLigacao::Edit, "DBText_RecModeloEtiqueta", "DESCRICAO_MODELO_ETIQUETA", "Btn_RecModeloEtiqueta"},
};

}  // namespace

// Builds the lookup data sources first, then the controls that read them. It needs dsFornecedor
// and, for the last step, the radio groups that criaInformacoes has made.
void TF_Entidade2_Fornecedor::criaRecebimento(QWidget* aba)
{
    // The single column CODIGO serves the combo below as both key and shown text.
    Q_Orgao_Sanitario = entities::NovaQuery(
        this, "Q_Orgao_Sanitario",
        QStringLiteral("SELECT /*PRG # 4371*/ codigo \"CODIGO\" FROM tavro_mat.v_orgao_sanitario ORDER BY codigo"));
    dsOrgaoSanitario = new TDataSource(this);
    dsOrgaoSanitario->setObjectName(QStringLiteral("dsOrgaoSanitario"));
    dsOrgaoSanitario->SetDataSet(Q_Orgao_Sanitario);
    // The fixed forms go through a query so that the combo can read them from a data source like
    // any other lookup.
    Qry_FormaRecepcao = entities::NovaQuery(this, "Qry_FormaRecepcao", SqlFormasRecepcao());
    dsFormaRecepcao = new TDataSource(this);
    dsFormaRecepcao->setObjectName(QStringLiteral("dsFormaRecepcao"));
    dsFormaRecepcao->SetDataSet(Qry_FormaRecepcao);

    auto* painel = new QWidget(aba);
    auto* f = new QFormLayout(painel);
    f->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    auto* orgao = new TDBLookupComboBox(painel);
    orgao->setObjectName(QStringLiteral("DBLkpCb_OrgaoSanitario"));
    orgao->SetListSource(dsOrgaoSanitario);
    orgao->SetKeyField(QStringLiteral("CODIGO"));
    orgao->SetListField(QStringLiteral("CODIGO"));
    orgao->SetDataSource(dsFornecedor);
    orgao->SetDataField(QStringLiteral("ORGAO_SANITARIO"));
    f->addRow(QStringLiteral("Órgão Sanitário"), orgao);
    // The cast is unchecked and relies on the binding kind of entry 0 producing a TDBEdit; change
    // the kind in the table and this line must follow.
    auto* sif = static_cast<TDBEdit*>(entities::CriaControle(painel, dsFornecedor, kLigacoesRecebimento[0]));
    sif->setMaxLength(6);
    sif->setMaximumWidth(90);
    f->addRow(QStringLiteral("SIF"), sif);
    auto* forma = new TDBLookupComboBox(painel);
    forma->setObjectName(QStringLiteral("DBLkpCb_FormaRecepProdMat"));
    forma->SetListSource(dsFormaRecepcao);
    // The key is the text, not the code, because the combo is bound to the description column. The
    // code column is filled by the change handler below.
    forma->SetKeyField(QStringLiteral("DESCRICAO"));
    forma->SetListField(QStringLiteral("DESCRICAO"));
    forma->SetDataSource(dsFornecedor);
    forma->SetDataField(QStringLiteral("DESC_FORMA_RECEPCAO_PROD_MAT"));
    forma->OnChange = [this](QObject* s) { DBLkpCb_FormaRecepProdMatClick(s); };
    f->addRow(QStringLiteral("Forma Recepção Produtos/Materiais"), forma);
    for (const entities::TLigacao& l : {kLigacoesRecebimento[1], kLigacoesRecebimento[2]})
        f->addRow(QString::fromUtf8(l.rotulo),
                  entities::LinhaDoControle(painel, dsFornecedor, l, entities::CriaControle(painel, dsFornecedor, l)));
    // The cast relies on the page already carrying a QVBoxLayout.
    auto* v = static_cast<QVBoxLayout*>(aba->layout());
    v->addWidget(painel);
    v->addStretch(1);
    // This radio group sits on the "Informações" tab. If it did not exist yet, the test would skip
    // the hook silently and a change of supplier type would no longer update the sanitary fields.
    if (auto* tipo = qobject_cast<TDBRadioGroup*>(Controle(QStringLiteral("rdgTipoFornecedor"))))
        tipo->OnChange = [this](QObject*) { HabilitaCamposSanitarios(); };
}

// Translates the chosen text into its code, then lets AplicaFormaRecepcao drop the models that the
// form does not use.
void TF_Entidade2_Fornecedor::DBLkpCb_FormaRecepProdMatClick(QObject*)
{
    if (!EmEdicao())
        return;
    const QString descricao = Campo("DESC_FORMA_RECEPCAO_PROD_MAT")->AsString();
    for (const TFormaRecepcao& f : kFormasRecepcao)
        if (descricao == QString::fromUtf8(f.descricao)) {
            // Tests the first character of the code, so "Sem Regra Definida" clears the column,
            // while "Recepcionar com Etiqueta Própria manualmente" writes "3". A text that matches
            // no entry leaves the code as it was.
            if (*f.codigo)
                Campo("FORMA_RECEPCAO_PROD_MAT")->SetAsString(QString::fromLatin1(f.codigo));
            else
                Campo("FORMA_RECEPCAO_PROD_MAT")->Clear();
        }
    // Has to come after the code is written, since AplicaFormaRecepcao reads it back from the row.
    AplicaFormaRecepcao();
}

// Works from the code in the row and not from the combo, so it depends only on the row being in
// edit. With code "1" the file model and its description are emptied and the label model stays.
void TF_Entidade2_Fornecedor::AplicaFormaRecepcao()
{
    if (!EmEdicao())
        return;
    const TFormaRecepcao& forma = FormaRecepcao(Campo("FORMA_RECEPCAO_PROD_MAT")->AsString());
    // Code and description are emptied together, so no description is left without its code.
    // Columns that are already null are not touched, which makes a repeated call write nothing.
    auto limpa = [this](const char* id, const char* descricao) {
        if (!Campo(id)->IsNull())
            Campo(id)->Clear();
        if (!Campo(descricao)->IsNull())
            Campo(descricao)->Clear();
    };
    if (forma.limpaArquivo)
        limpa("ID_LAYOUT_ARQUIVO_EXP_REC", "DESCRICAO_MODELO_ARQUIVO");
    if (forma.limpaEtiqueta)
        limpa("ID_LAYOUT_ETIQUETA_TERCEIROS", "DESCRICAO_MODELO_ETIQUETA");
}

// Opens the SIF and sanitary authority controls for raw-material suppliers and greys them for the
// others.
void TF_Entidade2_Fornecedor::HabilitaCamposSanitarios()
{
    auto* tipo = qobject_cast<TDBRadioGroup*>(Controle(QStringLiteral("rdgTipoFornecedor")));
    // Index 1 is "Matéria-Prima" in the item list of GruposRadio, so reordering those items would
    // open the fields to the wrong type. A missing group counts as not raw material.
    const bool materiaPrima = tipo && tipo->ItemIndex() == 1;
    for (const char* nome : {"DBE_SIF", "DBLkpCb_OrgaoSanitario"})
        if (QWidget* w = Controle(QString::fromLatin1(nome))) {
            // Enabling needs both conditions, while the colour below follows the supplier type
            // alone.
            w->setEnabled(materiaPrima && entities::EntidadeAtiva());
            w->setStyleSheet(materiaPrima ? QStringLiteral("background-color: white;")
                                          : QStringLiteral("background-color: palette(button);"));
        }
}

// Checks a file model code when its edit is left: the model must exist, be active and be of the
// reception type. criaCamposCodificados installs it as the exit of that field.
void TF_Entidade2_Fornecedor::DBE_RecModeloArquivoFornecedorExit(QObject*)
{
    if (!EmEdicao())
        return;
    // An empty code is accepted; only the old description has to go.
    if (Campo("ID_LAYOUT_ARQUIVO_EXP_REC")->IsNull()) {
        Campo("DESCRICAO_MODELO_ARQUIVO")->Clear();
        return;
    }
    QWidget* edit = Controle(QStringLiteral("DBE_RecModeloArquivoFornecedor"));
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(
        QStringLiteral("SELECT /*PRG # 4371*/ descricao, ativo, recepcao FROM tavro_ven.layout_arquivo_exp_rec\n"
                       " WHERE id_layout_arquivo_exp_rec = :ID"));
    q.ParamByName(QStringLiteral("ID")).SetAsFloat(Campo("ID_LAYOUT_ARQUIVO_EXP_REC")->AsFloat());
    q.Open();
    // Focus returns to the edit before the message, and only if it can take it. Abort comes last,
    // once the columns are emptied, and the checks below count on it not returning: after the
    // first one the query would have no row to read.
    auto recusa = [&](const QString& texto, bool limpaDescricao) {
        if (edit && edit->isVisible() && edit->isEnabled())
            edit->setFocus();
        MessageDlg(texto, MsgKind::Error, kOK);
        Campo("ID_LAYOUT_ARQUIVO_EXP_REC")->Clear();
        if (limpaDescricao)
            Campo("DESCRICAO_MODELO_ARQUIVO")->Clear();
        Abort();
    };
    if (q.IsEmpty())
        recusa(QStringLiteral("O Modelo Arquivo escolhido não existe ou ainda não foi cadastrado!"), true);
    // Written before the two state checks; a refusal by either of them empties it again.
    Campo("DESCRICAO_MODELO_ARQUIVO")->SetValue(q.FieldByName(QStringLiteral("descricao"))->Value());
    // The search list offers only active reception models, so this check and the next matter for a
    // code typed by hand.
    if (q.FieldByName(QStringLiteral("ativo"))->AsInteger() == 0)
        recusa(QStringLiteral("O Modelo Arquivo escolhido não está Ativo! Por favor, verifique o Cadastro de Layout Arquivo "
                              "Expedição/Recepção!"),
               true);
    if (q.FieldByName(QStringLiteral("recepcao"))->AsInteger() == 0)
        recusa(QStringLiteral("O Modelo Arquivo escolhido não é do Tipo \"Recepção\"! Por favor, verifique o Cadastro de Layout "
                              "Arquivo Expedição/Recepção!"),
               true);
}

// Follows the same path as the file model's exit, but label layouts are checked only for existence
// and for being active.
void TF_Entidade2_Fornecedor::DBE_RecModeloEtiquetaFornecedorExit(QObject*)
{
    if (!EmEdicao())
        return;
    if (Campo("ID_LAYOUT_ETIQUETA_TERCEIROS")->IsNull()) {
        Campo("DESCRICAO_MODELO_ETIQUETA")->Clear();
        return;
    }
    QWidget* edit = Controle(QStringLiteral("DBE_RecModeloEtiquetaFornecedor"));
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(
        QStringLiteral("SELECT /*PRG # 4371*/ descricao, ativo FROM tavro_ven.layout_etiqueta_terceiros\n"
                       " WHERE id_layout_etiqueta_terceiros = :ID"));
    q.ParamByName(QStringLiteral("ID")).SetAsFloat(Campo("ID_LAYOUT_ETIQUETA_TERCEIROS")->AsFloat());
    q.Open();
    // Empties both label columns before Abort, so a refused code does not stay in the row.
    auto recusa = [&](const QString& texto) {
        if (edit && edit->isVisible() && edit->isEnabled())
            edit->setFocus();
        MessageDlg(texto, MsgKind::Error, kOK);
        Campo("ID_LAYOUT_ETIQUETA_TERCEIROS")->Clear();
        Campo("DESCRICAO_MODELO_ETIQUETA")->Clear();
        Abort();
    };
    if (q.IsEmpty())
        recusa(QStringLiteral("Modelo Etiqueta escolhido não existe ou ainda não foi cadastrado no Layout Etiqueta Terceiros!"));
    // Filled in before the active check, whose refusal clears it again.
    Campo("DESCRICAO_MODELO_ETIQUETA")->SetValue(q.FieldByName(QStringLiteral("descricao"))->Value());
    if (q.FieldByName(QStringLiteral("ativo"))->AsInteger() == 0)
        recusa(QStringLiteral(
            "Modelo Etiqueta escolhido não está Ativo!  Por favor, verifique o Cadastro de Layout Etiqueta Terceiros!"));
}
