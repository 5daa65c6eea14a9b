// The "Recebimento" tab: the reception form clearing the models it does not use, the two model
// exits, the sanitary fields by supplier kind, and the checks of the tab before a post end to end.

#include "../partes.h"
#include "fornecedor_acesso.h"
#include "fornecedor_fixture.h"

#include "platform/core/exceptions.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/forms.h"

using namespace fornecedortest;
using tavro::ui::MsgKind;
using tavro::ui::TDBLookupComboBox;
using tavro::ui::TDBRadioGroup;

namespace {

// Checks the rules that tie a supplier's reception form to its file and label models, and its kind
// to the sanitary fields. The setup stores layouts that differ in one flag at a time and a
// supplier that starts with both models filled. Two tests call the screen's handlers directly on
// fields in edit and cancel at the end, so they write nothing. The last goes through the save
// button: a refused save must show the reception tab with the focus on the missing field, and the
// stored columns are read back once the save passes.
class FornecedorRecebimentoTest : public FornecedorTest {
protected:
    void SetUp() override
    {
        // The base setup has to run first, since the inserts below need what it prepares.
        FornecedorTest::SetUp();
        // Layout 1 is active and for reception, 2 is inactive and 3 is active but not for
        // reception, so 2 and 3 each fail exactly one check.
        exec(QStringLiteral(
            "INSERT INTO tavro_ven.layout_arquivo_exp_rec (id_layout_arquivo_exp_rec, descricao, ativo, recepcao) VALUES "
            "(1, 'ARQUIVO SERRANO', 1, 1), (2, 'ARQUIVO ANTIGO', 0, 1), (3, 'EXPEDICAO', 1, 0)"));
        // Label layouts are given no reception flag here, so an inactive one is their only stored
        // refusal case.
        exec(QStringLiteral(
            "INSERT INTO tavro_ven.layout_etiqueta_terceiros (id_layout_etiqueta_terceiros, descricao, leituras, ativo) VALUES "
            "(1, 'ETIQUETA GS1', 2, 1), (2, 'ETIQUETA ANTIGA', 1, 0)"));
        // Form 0 with both models set to 1: the file model belongs to that form, and the label
        // model is there to be cleared.
        fornecedor(500, QStringLiteral("forma_recepcao_prod_mat, id_layout_arquivo_exp_rec, id_layout_etiqueta_terceiros"),
                   QStringLiteral("0, 1, 1"));
        database->Commit();
        abre(500);
    }
    // Reads one stored column of supplier 500 as text, with "-" for null so that it stands out
    // when several columns are joined in one comparison. The name is placed in the statement as an
    // identifier, which cannot be a bound value, so callers pass literal column names.
    QString coluna(const char* nome)
    {
        return stored(QStringLiteral("SELECT coalesce(%1::text, '-') FROM tavro_mat.fornecedor WHERE id_entidade = 500")
                          .arg(QString::fromLatin1(nome)));
    }
};

}  // namespace

TEST_F(FornecedorRecebimentoTest, TheReceptionFormClearsTheModelsItDoesNotUse)
{
    // The form is a QVariant so that "no form chosen" can be a case beside the numbers.
    struct Caso {
        QVariant forma;
        bool arquivo, etiqueta;  // kept
    };
    // Form 0 keeps the file model, 1 and 4 keep the label model, and 2, 3 and null keep neither.
    const Caso casos[] = {{0, true, false},  {1, false, true},  {4, false, true},
                          {2, false, false}, {3, false, false}, {QVariant(), false, false}};
    ASSERT_TRUE(abreFornecedor([&](Tela& t) {
        EXPECT_EQ(texto(t, "DESC_FORMA_RECEPCAO_PROD_MAT"),
                  QStringLiteral("Recepcionar pela Etiqueta do Fornecedor usando dados do arquivo"));
        EXPECT_EQ(texto(t, "DESCRICAO_MODELO_ARQUIVO"), QStringLiteral("ARQUIVO SERRANO"));
        // Only in edit or insert.
        Acesso<Tela>::AplicaFormaRecepcao(t);
        // The handler must not put a supplier that is merely being viewed into edit.
        EXPECT_EQ(parte<TQuery>(t, "qryFornecedor")->State(), dsBrowse);
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.forma.toString().toStdString());
            // Both models are filled again for each case, otherwise a field emptied by the case
            // before would pass as cleared by this one.
            define(t, "ID_LAYOUT_ARQUIVO_EXP_REC", 1);
            define(t, "DESCRICAO_MODELO_ARQUIVO", QStringLiteral("ARQUIVO SERRANO"));
            define(t, "ID_LAYOUT_ETIQUETA_TERCEIROS", 1);
            define(t, "DESCRICAO_MODELO_ETIQUETA", QStringLiteral("ETIQUETA GS1"));
            define(t, "FORMA_RECEPCAO_PROD_MAT", c.forma);
            Acesso<Tela>::AplicaFormaRecepcao(t);
            // A model's id and its description must go or stay together; a description left
            // without its id would show a model that is not set.
            EXPECT_EQ(!campo(t, "ID_LAYOUT_ARQUIVO_EXP_REC")->IsNull(), c.arquivo);
            EXPECT_EQ(!campo(t, "DESCRICAO_MODELO_ARQUIVO")->IsNull(), c.arquivo);
            EXPECT_EQ(!campo(t, "ID_LAYOUT_ETIQUETA_TERCEIROS")->IsNull(), c.etiqueta);
            EXPECT_EQ(!campo(t, "DESCRICAO_MODELO_ETIQUETA")->IsNull(), c.etiqueta);
        }
        // Choosing form "1" in the list box: the code written, the file model cleared.
        define(t, "ID_LAYOUT_ARQUIVO_EXP_REC", 1);
        auto* lista = t.findChild<TDBLookupComboBox*>(QStringLiteral("DBLkpCb_FormaRecepProdMat"));
        ASSERT_NE(lista, nullptr);
        ASSERT_EQ(lista->count(), 6);
        // The index is not the code: entry 2 stands for form "1". Setting the index from code does
        // not emit activated, which Qt keeps for a user's choice, so the signal is emitted by
        // hand.
        lista->setCurrentIndex(2);
        emit lista->activated(2);
        EXPECT_EQ(texto(t, "FORMA_RECEPCAO_PROD_MAT"), QStringLiteral("1"));
        EXPECT_TRUE(campo(t, "ID_LAYOUT_ARQUIVO_EXP_REC")->IsNull());
        // Drops the values typed by the cases so that none of them is stored.
        parte<TQuery>(t, "qryFornecedor")->Cancel();
    }));
}

TEST_F(FornecedorRecebimentoTest, TheModelExitsRefuseUnknownInactiveAndNonReceptionLayouts)
{
    // One exit to try: the edit names both the handler to call and the control that must get the
    // focus back after a refusal.
    struct Caso {
        const char* edit;
        const char* id;
        const char* descricao;
        int valor;
        QString mensagem;  // empty: accepted with the description
        QString esperado;
    };
    // Id 99 is in neither table; 1, 2 and 3 are the rows of the setup. A refused case leaves the
    // expected description empty.
    const Caso casos[] = {
        {"DBE_RecModeloArquivoFornecedor", "ID_LAYOUT_ARQUIVO_EXP_REC", "DESCRICAO_MODELO_ARQUIVO", 99,
         QStringLiteral("O Modelo Arquivo escolhido não existe ou ainda não foi cadastrado!"), QString()},
        {"DBE_RecModeloArquivoFornecedor", "ID_LAYOUT_ARQUIVO_EXP_REC", "DESCRICAO_MODELO_ARQUIVO", 2,
         QStringLiteral(
             "O Modelo Arquivo escolhido não está Ativo! Por favor, verifique o Cadastro de Layout Arquivo Expedição/Recepção!"),
         QString()},
        {"DBE_RecModeloArquivoFornecedor", "ID_LAYOUT_ARQUIVO_EXP_REC", "DESCRICAO_MODELO_ARQUIVO", 3,
         QStringLiteral(
             "O Modelo Arquivo escolhido não é do Tipo \"Recepção\"! Por favor, verifique o Cadastro de Layout Arquivo "
             "Expedição/Recepção!"),
         QString()},
        {"DBE_RecModeloArquivoFornecedor", "ID_LAYOUT_ARQUIVO_EXP_REC", "DESCRICAO_MODELO_ARQUIVO", 1, QString(),
         QStringLiteral("ARQUIVO SERRANO")},
        {"DBE_RecModeloEtiquetaFornecedor", "ID_LAYOUT_ETIQUETA_TERCEIROS", "DESCRICAO_MODELO_ETIQUETA", 99,
         QStringLiteral("Modelo Etiqueta escolhido não existe ou ainda não foi cadastrado no Layout Etiqueta Terceiros!"),
         QString()},
        {"DBE_RecModeloEtiquetaFornecedor", "ID_LAYOUT_ETIQUETA_TERCEIROS", "DESCRICAO_MODELO_ETIQUETA", 2,
         QStringLiteral(
             "Modelo Etiqueta escolhido não está Ativo!  Por favor, verifique o Cadastro de Layout Etiqueta Terceiros!"),
         QString()},
        {"DBE_RecModeloEtiquetaFornecedor", "ID_LAYOUT_ETIQUETA_TERCEIROS", "DESCRICAO_MODELO_ETIQUETA", 1, QString(),
         QStringLiteral("ETIQUETA GS1")},
    };
    ASSERT_TRUE(abreFornecedor([&](Tela& t) {
        // The tab is shown first because a refusal puts the focus on one of its edits.
        mostraAba(t, parte<tavro::ui::TTabSheet>(t, "tbsRecebimento"));
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.valor);
            define(t, c.id, c.valor);
            // A stale description shows the exit's work either way: a refusal has to empty it and
            // an accepted id has to replace it.
            define(t, c.descricao, QStringLiteral("ANTES"));
            if (!c.mensagem.isEmpty())
                dialogs.expect(c.mensagem, Button::OK);
            // The result is "<abort>" when the exit stops with an abort after its message, and
            // empty when it returns normally.
            const QString erro = falha([&] {
                // QLatin1String compares the characters; comparing the two pointers would not.
                if (QLatin1String(c.edit) == QLatin1String("DBE_RecModeloArquivoFornecedor"))
                    Acesso<Tela>::DBE_RecModeloArquivoFornecedorExit(t, nullptr);
                else
                    Acesso<Tela>::DBE_RecModeloEtiquetaFornecedorExit(t, nullptr);
            });
            EXPECT_TRUE(dialogs.verify());
            EXPECT_EQ(erro, c.mensagem.isEmpty() ? QString() : QStringLiteral("<abort>"));
            if (!c.mensagem.isEmpty()) {
                EXPECT_EQ(dialogs.last().kind, MsgKind::Error);
                EXPECT_TRUE(campo(t, c.id)->IsNull());
                EXPECT_EQ(t.focusWidget(), t.Controle(QString::fromLatin1(c.edit)));
            }
            EXPECT_EQ(texto(t, c.descricao), c.esperado);
        }
        // An empty edit clears the description.
        define(t, "ID_LAYOUT_ARQUIVO_EXP_REC", QVariant());
        // The accepted file case left "ARQUIVO SERRANO" here, so an empty text afterwards is this
        // call's doing. No dialog is queued, as an empty id is not an error.
        Acesso<Tela>::DBE_RecModeloArquivoFornecedorExit(t, nullptr);
        EXPECT_EQ(texto(t, "DESCRICAO_MODELO_ARQUIVO"), QString());
        parte<TQuery>(t, "qryFornecedor")->Cancel();
    }));
}

// Goes from refusal to refusal on one open screen, mending one field before each new save, then
// opens the stored supplier again for the label model.
TEST_F(FornecedorRecebimentoTest, TheSanitaryFieldsOpenToRawMaterialSuppliersAndTheTabsChecksEndToEnd)
{
    ASSERT_TRUE(abreFornecedor([&](Tela& t) {
        auto* tipo = t.findChild<TDBRadioGroup*>(QStringLiteral("rdgTipoFornecedor"));
        QWidget* sif = t.Controle(QStringLiteral("DBE_SIF"));
        auto* orgao = t.findChild<TDBLookupComboBox*>(QStringLiteral("DBLkpCb_OrgaoSanitario"));
        ASSERT_TRUE(tipo && sif && orgao);
        EXPECT_FALSE(sif->isEnabled()) << "no kind yet";
        tipo->SetItemIndex(0);
        EXPECT_FALSE(sif->isEnabled());
        EXPECT_FALSE(orgao->isEnabled());
        // Index 1 is the raw material kind, stored as "P" by the save further down.
        tipo->SetItemIndex(1);
        EXPECT_TRUE(sif->isEnabled());
        EXPECT_TRUE(orgao->isEnabled());
        EXPECT_EQ(orgao->count(), 4);
        // Form "0" without a file model.
        define(t, "ID_LAYOUT_ARQUIVO_EXP_REC", QVariant());
        // Starts from another tab so that the jump to the reception tab can be seen.
        mostraAba(t, parte<tavro::ui::TTabSheet>(t, "TabSheet1"));
        dialogs.expect(QStringLiteral("Campo Modelo Arquivo é obrigatório preenchimento!"), Button::OK);
        t.B_Grava->click();
        EXPECT_TRUE(dialogs.verify());
        EXPECT_EQ(parte<tavro::ui::TPageControl>(t, "PageControl1")->ActivePage(),
                  parte<tavro::ui::TTabSheet>(t, "tbsRecebimento"));
        EXPECT_EQ(t.focusWidget(), t.Controle(QStringLiteral("DBE_RecModeloArquivoFornecedor")));
        // With the file model back, the next save gets past that check and reaches the sanitary
        // one.
        define(t, "ID_LAYOUT_ARQUIVO_EXP_REC", 1);
        // An inspection number without its authority.
        define(t, "SIF", QStringLiteral("1234"));
        mostraAba(t, parte<tavro::ui::TTabSheet>(t, "TabSheet1"));
        dialogs.expect(QStringLiteral("Atenção! Órgão Sanitário deve ser informado! Por favor, verifique!!"), Button::OK);
        t.B_Grava->click();
        EXPECT_TRUE(dialogs.verify());
        EXPECT_EQ(parte<tavro::ui::TPageControl>(t, "PageControl1")->ActivePage(),
                  parte<tavro::ui::TTabSheet>(t, "tbsRecebimento"));
        EXPECT_EQ(t.focusWidget(), orgao);
        // The kind chosen above is still unsaved, so the stored column reads as null.
        EXPECT_EQ(coluna("tipo_fornecedor"), QStringLiteral("-")) << "nothing written";
        orgao->setCurrentIndex(orgao->findText(QStringLiteral("SIE")));
        // As with the form list, the signal has to be emitted for the choice to reach the field.
        emit orgao->activated(orgao->currentIndex());
        EXPECT_EQ(texto(t, "ORGAO_SANITARIO"), QStringLiteral("SIE"));
        t.B_Grava->click();
        EXPECT_EQ(t.ModalResult(), tavro::ui::mrOk);
    }));
    // Kind "P", number "1234", authority "SIE" and file model "1", joined.
    EXPECT_EQ(coluna("tipo_fornecedor") + coluna("sif") + coluna("orgao_sanitario") + coluna("id_layout_arquivo_exp_rec"),
              QStringLiteral("P1234SIE1"));
    // Without an inspection number the authority is cleared; form "1" needs a label model.
    ASSERT_TRUE(abreFornecedor([&](Tela& t) {
        // Only the number is emptied here; the authority "SIE" from the first save is left for the
        // screen to clear.
        define(t, "SIF", QVariant());
        define(t, "FORMA_RECEPCAO_PROD_MAT", 1);
        define(t, "ID_LAYOUT_ETIQUETA_TERCEIROS", QVariant());
        dialogs.expect(QStringLiteral("Campo Modelo Etiqueta obrigatório preenchimento!"), Button::OK);
        t.B_Grava->click();
        EXPECT_TRUE(dialogs.verify());
        EXPECT_EQ(parte<tavro::ui::TPageControl>(t, "PageControl1")->ActivePage(),
                  parte<tavro::ui::TTabSheet>(t, "tbsRecebimento"));
        define(t, "ID_LAYOUT_ETIQUETA_TERCEIROS", 1);
        t.B_Grava->click();
        EXPECT_EQ(t.ModalResult(), tavro::ui::mrOk);
    }));
    // Three values, not a negative number: "-" for the null authority, "1" for the form and "1"
    // for the label model.
    EXPECT_EQ(coluna("orgao_sanitario") + coluna("forma_recepcao_prod_mat") + coluna("id_layout_etiqueta_terceiros"),
              QStringLiteral("-11"));
}
