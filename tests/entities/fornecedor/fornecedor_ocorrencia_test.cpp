// The "Ocorrência" tab: occurrences added, modified and deleted through the occurrence dialog, each
// committed by the dialog's save or delete, a new one with its author and date, a read one only
// shown.

#include "../partes.h"
#include "fornecedor_acesso.h"
#include "fornecedor_fixture.h"

#include "frame/u_tavro.h"
#include "framework/c_detail_grid2.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/forms.h"

#include <QDateTime>
#include <QToolButton>

using namespace fornecedortest;

namespace {

// Drives the occurrence grid of the supplier screen from its buttons down to the database. A step
// queues the dialog it expects, with a handler that plays the clerk inside it, then clicks the
// grid's button and verifies that the dialog came. The grid's query is the dataset the dialog
// edits, so the handlers check and fill its fields directly. The steps of the first test build on
// one another: the row it adds is the one it modifies, and that row must outlive the deletion of
// the seeded one.
class FornecedorOcorrenciaTest : public FornecedorTest {
protected:
    // Folds the occurrences of supplier 500 into one string sorted by id, such as "9001:ENTREGA
    // ATRASADA", so one comparison covers number, order and text. With no rows string_agg gives
    // null, which coalesce turns into an empty string.
    QString ocorrencias()
    {
        return stored(QStringLiteral(
            "SELECT coalesce(string_agg(id_ocorrencia_fornecedor || ':' || historico, ',' ORDER BY id_ocorrencia_fornecedor), '') "
            "FROM tavro_mat.ocorrencia_fornecedor WHERE codigo_fornecedor = 500"));
    }
    static tavro::ui::TDBMemo* memo(TForm& f) { return f.findChild<tavro::ui::TDBMemo*>(QStringLiteral("DBMemo1")); }
};

}  // namespace

TEST_F(FornecedorOcorrenciaTest, OccurrencesAreAddedModifiedAndDeletedThroughTheDialogEachCommitted)
{
    exec(QStringLiteral(
        "INSERT INTO tavro_mat.ocorrencia_fornecedor VALUES (9001, 500, 'ANA', TIMESTAMP '2024-03-01 00:00', 'MARIA', "
        "TIMESTAMP '2024-03-02 10:00', 'ENTREGA ATRASADA')"));
    fornecedor(500);
    database->Commit();
    abre(500);
    const QString usuario = GetUsuario();
    ASSERT_TRUE(abreFornecedor([&](Tela& t) {
        mostraAba(t, parte<tavro::ui::TTabSheet>(t, "tsOcorrencia"));
        TQuery* q = Acesso<Tela>::Ocorrencias(t).Query;
        ASSERT_EQ(q->RecordCount(), 1);
        // A read occurrence is only shown.
        dialogs.expectForm(QStringLiteral("Fornecedor Ocorrência"), [&](TForm& f) {
            EXPECT_FALSE(memo(f)->isEnabled());
            // The cast to a reference throws if another kind of form opened.
            dynamic_cast<TF_DetailGrid2&>(f).B_Sair->click();
        });
        Acesso<Tela>::Ocorrencias(t).Modifica->click();
        EXPECT_TRUE(dialogs.verify());
        // A new one: its author and the date without the time; the text a value.
        dialogs.expectForm(QStringLiteral("Fornecedor Ocorrência"), [&](TForm& f) {
            EXPECT_EQ(q->State(), dsInsert);
            EXPECT_TRUE(memo(f)->isEnabled());
            EXPECT_EQ(q->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsInteger(), 500);
            EXPECT_EQ(q->FieldByName(QStringLiteral("USUARIO"))->AsString(), usuario);
            const QDateTime criacao = q->FieldByName(QStringLiteral("DATA_CRIACAO"))->AsDateTime();
            EXPECT_EQ(criacao.time(), QTime(0, 0));
            EXPECT_EQ(criacao.date(), GetDataServidor().date());
            // The apostrophe and the double dash would break or cut a statement with the text
            // pasted in; they must come back unchanged.
            q->FieldByName(QStringLiteral("HISTORICO"))->SetAsString(QStringLiteral("CARGA O'BRIEN 10% -- AVARIADA"));
            dynamic_cast<TF_DetailGrid2&>(f).B_Grava->click();
        });
        Acesso<Tela>::Ocorrencias(t).Adiciona->click();
        EXPECT_TRUE(dialogs.verify());
        EXPECT_EQ(q->RecordCount(), 2);
        // Leaves out the seeded row to find the generated id. If nothing was stored, max is null,
        // toInt gives 0 and the next assertion stops the block.
        const int nova = committed(QStringLiteral("SELECT max(id_ocorrencia_fornecedor) FROM tavro_mat.ocorrencia_fornecedor "
                                                  "WHERE id_ocorrencia_fornecedor <> 9001"))
                             .toInt();
        ASSERT_GT(nova, 0);
        // The new row is expected first, so its generated id has to be below 9001. The "10% "
        // stays as typed because arg replaces a percent sign only when a digit follows.
        EXPECT_EQ(ocorrencias(), QStringLiteral("%1:CARGA O'BRIEN 10% -- AVARIADA,9001:ENTREGA ATRASADA").arg(nova))
            << "committed: the second connection sees it";
        // Modify it.
        ASSERT_TRUE(q->Locate(QStringLiteral("ID_OCORRENCIA_FORNECEDOR"), nova));
        dialogs.expectForm(QStringLiteral("Fornecedor Ocorrência"), [&](TForm& f) {
            EXPECT_TRUE(memo(f)->isEnabled());
            q->FieldByName(QStringLiteral("HISTORICO"))->SetAsString(QStringLiteral("CARGA DEVOLVIDA"));
            dynamic_cast<TF_DetailGrid2&>(f).B_Grava->click();
        });
        // Modifica works on the row under the cursor, hence the Locate before it.
        Acesso<Tela>::Ocorrencias(t).Modifica->click();
        EXPECT_TRUE(dialogs.verify());
        EXPECT_EQ(ocorrencias(), QStringLiteral("%1:CARGA DEVOLVIDA,9001:ENTREGA ATRASADA").arg(nova));
        // Delete the read one, asked.
        ASSERT_TRUE(q->Locate(QStringLiteral("ID_OCORRENCIA_FORNECEDOR"), 9001));
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), Button::Yes);
        // Being read bars editing but not deletion.
        Acesso<Tela>::Ocorrencias(t).Exclui->click();
        EXPECT_TRUE(dialogs.verify());
        EXPECT_EQ(ocorrencias(), QStringLiteral("%1:CARGA DEVOLVIDA").arg(nova));
        EXPECT_EQ(q->RecordCount(), 1);
    }));
}

// No supplier row is created beforehand and the supplier screen's own save is not clicked, so
// saving the occurrence has to store both.
TEST_F(FornecedorOcorrenciaTest, AnOccurrenceOfANewSupplierStoresTheSupplierFirst)
{
    database->Commit();
    abre(500);
    ASSERT_TRUE(abreFornecedor([&](Tela& t) {
        mostraAba(t, parte<tavro::ui::TTabSheet>(t, "tsOcorrencia"));
        dialogs.expectForm(QStringLiteral("Fornecedor Ocorrência"), [&](TForm& f) {
            EXPECT_EQ(Acesso<Tela>::Ocorrencias(t).Query->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsInteger(), 500);
            Acesso<Tela>::Ocorrencias(t)
                .Query->FieldByName(QStringLiteral("HISTORICO"))
                ->SetAsString(QStringLiteral("PRIMEIRO CONTATO"));
            dynamic_cast<TF_DetailGrid2&>(f).B_Grava->click();
        });
        Acesso<Tela>::Ocorrencias(t).Adiciona->click();
        EXPECT_TRUE(dialogs.verify());
    }));
    // The inner join yields a value only when both rows are stored under the same code.
    EXPECT_EQ(stored(QStringLiteral("SELECT f.codigo_fornecedor || ':' || o.historico FROM tavro_mat.fornecedor f "
                                    "JOIN tavro_mat.ocorrencia_fornecedor o ON o.codigo_fornecedor = f.codigo_fornecedor")),
              QStringLiteral("500:PRIMEIRO CONTATO"));
}
