// The "Armazém" tab: warehouses added, modified and deleted through the warehouse dialog, each
// committed by the dialog; the address filled from the postal code, the unit checked.

#include "../partes.h"
#include "fornecedor_acesso.h"
#include "fornecedor_fixture.h"

#include "framework/c_detail_grid2.h"
#include "platform/ui/forms.h"

#include <QToolButton>

using namespace fornecedortest;

namespace {

// Seeds what the warehouse dialog looks up (city, postal code, unit) and supplier 500, then reads
// the stored warehouses back as one string that a test can compare whole.
class FornecedorArmazemTest : public FornecedorTest {
protected:
    // The base set-up runs first because the statements below need its open database; abre(500)
    // comes last, once the supplier exists and is committed.
    void SetUp() override
    {
        FornecedorTest::SetUp();
        exec(QStringLiteral("UPDATE tavro_fis.empresa SET ramo_atividade = 'AGRI' WHERE codigo_empresa = 1"));
        // Goes in before the postal code, which refers to city 9101.
        exec(QStringLiteral(
            "INSERT INTO tavro_fin.cidade (id_cidade, descricao, uf) VALUES (9101, 'CHAPECO', 'SC') ON CONFLICT DO NOTHING"));
        // An existing row for this postal code is overwritten, not kept, because the test compares
        // the city and the street exactly.
        exec(QStringLiteral(
            "INSERT INTO tavro_fin.cep (cep, codigo_cidade, logradouro) VALUES ('89801-000', 9101, 'RUA MARECHAL DEODORO') "
            "ON CONFLICT (cep) DO UPDATE SET codigo_cidade = 9101, logradouro = 'RUA MARECHAL DEODORO'"));
        exec(QStringLiteral(
            "INSERT INTO tavro_mat.unidade_medida (codigo_unidade_medida, descricao) VALUES ('TON', 'TONELADA') ON CONFLICT DO NOTHING"));
        fornecedor(500);
        database->Commit();
        abre(500);
    }
    // Reaches a field of the warehouse list's own query. The dialog edits that same query, so a
    // value set here while the dialog is open is a value of the row being edited.
    static TField* campoArmazem(Tela& t, const char* n)
    {
        return Acesso<Tela>::Armazens(t).Query->FieldByName(QString::fromLatin1(n));
    }
    // Gives name:city:state:unit:capacity for each warehouse of supplier 500, '-' standing for a
    // null. The outer coalesce turns the null that string_agg yields over no rows into an empty
    // string, which is how the test recognises that the warehouse is gone.
    QString armazens()
    {
        return stored(QStringLiteral(
            "SELECT coalesce(string_agg(nome || ':' || coalesce(cidade, '-') || ':' || coalesce(estado, '-') || ':' || "
            "coalesce(unidade_medida, '-') || ':' || coalesce(capacidade_armazenamento::text, '-'), ',' ORDER BY id_armazem), '') "
            "FROM tavro_mat.armazem WHERE codigo_fornecedor = 500"));
    }
};

}  // namespace

TEST_F(FornecedorArmazemTest, WarehousesAreAddedModifiedAndDeletedThroughTheDialogWithTheAddressFromThePostalCode)
{
    // A fatal assertion inside the lambda leaves the lambda alone, not the test body.
    ASSERT_TRUE(abreFornecedor([&](Tela& t) {
        ASSERT_TRUE(parte<tavro::ui::TTabSheet>(t, "tsArmazem")->TabVisible());
        mostraAba(t, parte<tavro::ui::TTabSheet>(t, "tsArmazem"));
        // Queued before the click on Adiciona, because the dialog is opened and answered while
        // that click is still running.
        dialogs.expectForm(QStringLiteral("Armazém Detalhe"), [&](TForm& f) {
            auto& d = dynamic_cast<TF_DetailGrid2&>(f);
            TQuery* q = Acesso<Tela>::Armazens(t).Query;
            EXPECT_EQ(q->State(), dsInsert);
            EXPECT_EQ(campoArmazem(t, "CODIGO_FORNECEDOR")->AsInteger(), 500);
            EXPECT_EQ(campoArmazem(t, "RAZAO_SOCIAL")->AsString(), QStringLiteral("ANTIGO"));
            // The supplier is fixed by the screen the dialog came from, so neither its field nor
            // its search button may be used.
            EXPECT_FALSE(f.findChild<QWidget*>(QStringLiteral("DBEditFornecedor"))->isEnabled());
            EXPECT_FALSE(f.findChild<QWidget*>(QStringLiteral("b_fornecedor"))->isEnabled());
            // The apostrophe and the percent sign check that the name reaches the database
            // unchanged.
            campoArmazem(t, "NOME")->SetAsString(QStringLiteral("SILO O'NEIL 100%"));
            // An unknown postal code clears the address; a registered one fills it.
            campoArmazem(t, "CEP")->SetAsString(QStringLiteral("00000-000"));
            // A new row's city could be null already; giving it a value first makes the clearing
            // visible.
            campoArmazem(t, "CIDADE")->SetAsString(QStringLiteral("ANTES"));
            // The exit slot is invoked by name, since setting a field from code moves no focus.
            QMetaObject::invokeMethod(&f, "DBEditCEPExit", Q_ARG(QObject*, nullptr));
            EXPECT_TRUE(campoArmazem(t, "CIDADE")->IsNull());
            campoArmazem(t, "CEP")->SetAsString(QStringLiteral("89801-000"));
            QMetaObject::invokeMethod(&f, "DBEditCEPExit", Q_ARG(QObject*, nullptr));
            EXPECT_EQ(campoArmazem(t, "CIDADE")->AsString(), QStringLiteral("CHAPECO"));
            EXPECT_EQ(campoArmazem(t, "ENDERECO")->AsString(), QStringLiteral("RUA MARECHAL DEODORO"));
            EXPECT_EQ(campoArmazem(t, "ESTADO")->AsString(), QStringLiteral("SC"));
            // An unknown unit becomes empty; a known one stays.
            campoArmazem(t, "UNIDADE_MEDIDA")->SetAsString(QStringLiteral("XX"));
            QMetaObject::invokeMethod(&f, "DBEditUnidadeExit", Q_ARG(QObject*, nullptr));
            EXPECT_TRUE(campoArmazem(t, "UNIDADE_MEDIDA")->AsString().isEmpty());
            campoArmazem(t, "UNIDADE_MEDIDA")->SetAsString(QStringLiteral("TON"));
            QMetaObject::invokeMethod(&f, "DBEditUnidadeExit", Q_ARG(QObject*, nullptr));
            EXPECT_EQ(campoArmazem(t, "UNIDADE_MEDIDA")->AsString(), QStringLiteral("TON"));
            // Read back as 1250.500 below, with three decimals.
            campoArmazem(t, "CAPACIDADE_ARMAZENAMENTO")->SetAsFloat(1250.5);
            d.B_Grava->click();
        });
        Acesso<Tela>::Armazens(t).Adiciona->click();
        EXPECT_TRUE(dialogs.verify());
        EXPECT_EQ(armazens(), QStringLiteral("SILO O'NEIL 100%:CHAPECO:SC:TON:1250.500"))
            << "committed: the second connection sees it";
        dialogs.expectForm(QStringLiteral("Armazém Detalhe"), [&](TForm& f) {
            // The name alone changes; the comparison below expects the other four values to be
            // kept.
            campoArmazem(t, "NOME")->SetAsString(QStringLiteral("SILO 2"));
            dynamic_cast<TF_DetailGrid2&>(f).B_Grava->click();
        });
        Acesso<Tela>::Armazens(t).Modifica->click();
        EXPECT_TRUE(dialogs.verify());
        EXPECT_EQ(armazens(), QStringLiteral("SILO 2:CHAPECO:SC:TON:1250.500"));
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), Button::Yes);
        Acesso<Tela>::Armazens(t).Exclui->click();
        EXPECT_TRUE(dialogs.verify());
        EXPECT_EQ(armazens(), QString());
        EXPECT_EQ(Acesso<Tela>::Armazens(t).Query->RecordCount(), 0);
    }));
}
