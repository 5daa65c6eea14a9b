// The small registries offscreen on PostgreSQL: price-table types, units of measure, postal codes.

#include "entities/cadastros/u_cep_cadastro.h"
#include "entities/cadastros/u_tipo_tabela.h"
#include "entities/cadastros/u_unidade_medida.h"
#include "../campos_vazios.h"
#include "fixture.h"
#include "framework/c_pesquisa_global2.h"
#include "framework/c_pesquisa_global5.h"
#include "framework/db_grid.h"
#include "pdf_text.h"
#include "platform/ui/dbcontrols.h"

#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace cadtest;
using tavro::ui::Button;
using tavro::ui::TForm;

namespace {

class RegistryTest : public CadastroTest {
protected:
    void SetUp() override
    {
        CadastroTest::SetUp();
        tavro::ui::Application().OnException = [this](QObject*, const std::exception& e) {
            errors << tavro::ui::exceptionText(e);
        };
    }
    void TearDown() override
    {
        tavro::ui::Application().OnException = nullptr;
        EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
        CadastroTest::TearDown();
    }
    template <class T> std::unique_ptr<T> open()
    {
        std::unique_ptr<T> s(TForm::Create<T>(nullptr));
        s->FormShow(s.get());
        return s;
    }
    QStringList errors;
};

}  // namespace

TEST(SimNao, FlagsAsText)
{
    struct Row {
        QVariant flag;
        const char* text;
    };
    for (const Row& r : {Row{0, "Não"}, Row{0.0, "Não"}, Row{1, "Sim"}, Row{QVariant(), "Sim"}, Row{2, "Sim"}})
        EXPECT_EQ(SimNao(r.flag), QString::fromUtf8(r.text));
}

TEST_F(RegistryTest, PriceTableTypeDefaultsAndDisplayColumns)
{
    auto s = open<TF_Tipo_Tabela>();
    dialogs.expectForm("Detalhes Tipo Tabela", [&](TForm&) {
        TF_Tipo_Tabela_Detalhe* d = s->Detalhe;
        TQuery* q = s->Q_Tipo_Tabela;
        EXPECT_EQ(q->State(), dsInsert);
        EXPECT_GE(q->FieldByName("ID_TIPO_TABELA")->AsFloat(), 100);
        struct Flag {
            const char* field;
            int value;
        };
        for (const Flag& f : {Flag{"NECESSITA_APROVACAO", 0}, Flag{"NECESSITA_PERMISSAO", 0}, Flag{"TABELA_CUSTO", 0},
                              Flag{"CAMPANHA_VENDA", 0}, Flag{"PERMITIR_ALTERAR_PRECO", 1}, Flag{"TABELA_VENDA", 1}})
            EXPECT_EQ(q->FieldByName(f.field)->AsInteger(), f.value) << f.field;
        EXPECT_TRUE(q->FieldByName("ID_TIPO_ALCADA")->IsNull());
        q->FieldByName("DESCRICAO")->SetAsString("CUSTO NOVO");
        d->chk_tabelaCusto->SetChecked(true);
        d->B_Grava->click();
        d->B_Sair->click();
    });
    s->B_Novo->click();
    EXPECT_EQ(
        value("select descricao || tabela_custo || tabela_venda || permitir_alterar_preco from tavro_ven.tipo_tabela").toString(),
        "CUSTO NOVO111");
    ASSERT_TRUE(s->Q_Tipo_Tabela->Locate("DESCRICAO", "CUSTO NOVO"));
    EXPECT_EQ(s->Q_Tipo_Tabela->FieldByName("CUSTO")->AsString(), "Sim");
    EXPECT_EQ(s->Q_Tipo_Tabela->FieldByName("CONFIRMAR")->AsString(), QStringLiteral("Não"));

    // Deleting goes through the base screen's question.
    dialogs.expect("Deseja excluir registro?", Button::Yes);
    s->B_Exclui->click();
    EXPECT_EQ(count("tavro_ven.tipo_tabela"), 0);
}

TEST_F(RegistryTest, UnitsOfMeasureRules)
{
    exec("insert into tavro_mat.unidade_medida values ('KG', 'QUILOGRAMA', 'D', '01')");
    auto s = open<TF_Unidade_Medida>();
    // "kg" typed is stored "KG"; the new unit's factor is "D".
    exec("delete from tavro_mat.unidade_medida");
    s->Query1->Close();
    s->Query1->Open();
    dialogs.expectForm("Detalhe de Unidade de Medida", [&](TForm&) {
        TQuery* q = s->Query1;
        EXPECT_EQ(q->FieldByName("FATOR")->AsString(), "D");
        q->FieldByName("CODIGO_UNIDADE_MEDIDA")->SetAsString("kg");
        q->FieldByName("DESCRICAO")->SetAsString("QUILO");
        s->Detalhe->B_Grava->click();
        s->Detalhe->B_Sair->click();
    });
    s->B_Novo->click();
    EXPECT_EQ(value("select codigo_unidade_medida from tavro_mat.unidade_medida").toString(), "KG");

    // A CT-e unit already linked to KG is refused for another unit, with the message naming KG.
    exec("update tavro_mat.unidade_medida set unidade_medida_cte = '01'");
    dialogs.expectForm("Detalhe de Unidade de Medida", [&](TForm&) {
        TQuery* q = s->Query1;
        q->FieldByName("CODIGO_UNIDADE_MEDIDA")->SetAsString("tn");
        q->FieldByName("DESCRICAO")->SetAsString("TONELADA");
        q->FieldByName("UNIDADE_MEDIDA_CTE")->SetAsString("01");
        s->Detalhe->B_Grava->click();
        s->Detalhe->B_Sair->click();
    });
    dialogs.expect(QStringLiteral("Operação Não Permitida! A Unidade de Medida \"KG-QUILO\" já está vinculada a esta "
                                  "Unidade de Medida CTe.\nSomente é permitido vincular a Unidade de Medida de CTe a "
                                  "apenas uma Unidade de Medida!"),
                   Button::OK);
    dialogs.expect("Dados alterados", Button::No);  // leaving with the refused unit
    s->B_Novo->click();
    errors.clear();
    EXPECT_EQ(count("tavro_mat.unidade_medida"), 1);

    // An unknown CT-e code is cleared with the warning; a known one shows its description.
    dialogs.expectForm("Detalhe de Unidade de Medida", [&](TForm&) {
        TQuery* q = s->Query1;
        auto* d = s->Detalhe;
        q->FieldByName("UNIDADE_MEDIDA_CTE")->SetAsString("99");
        d->DBUnidMedCteExit(d->DBUnidMedCte);
        EXPECT_TRUE(q->FieldByName("UNIDADE_MEDIDA_CTE")->IsNull());
        q->FieldByName("UNIDADE_MEDIDA_CTE")->SetAsString("02");
        d->DBUnidMedCteExit(d->DBUnidMedCte);
        EXPECT_EQ(q->FieldByName("DESCRICAO_UNIDADE_CTE")->AsString(), "TON");
        d->B_Sair->click();
    });
    dialogs.expect(QStringLiteral("ATENÇÃO! Unidade Medida não localizada, por favor verifique!"), Button::OK);
    dialogs.expect("Dados alterados", Button::No);
    s->B_Altera->click();
}

// The registries' coded fields emptied through their detail screens.
TEST_F(RegistryTest, TheCodedFieldsOfTheRegistriesEmptied)
{
    using campostest::Limpa;
    using campostest::Propria;
    exec("insert into tavro_mat.unidade_medida values ('KG', 'QUILOGRAMA', 'D', '01')");
    exec("insert into tavro_fin.cidade (id_cidade, codigo, descricao, uf) values (1, 1, 'BRUSQUE', 'SC')");
    exec("insert into tavro_fin.cep (cep, logradouro, codigo_cidade) values ('88350-000', 'RUA A', 1)");
    auto unidades = open<TF_Unidade_Medida>();
    dialogs.expectForm("Detalhe de Unidade de Medida", [&](TForm& f) {
        // An empty CT-e code clears the column and its description.
        campostest::EsvaziaTodos(f, {{"DBUnidMedCte", "UNIDADE_MEDIDA_CTE", "DESCRICAO_UNIDADE_CTE", Propria, true}});
        unidades->Query1->Cancel();
        unidades->Detalhe->B_Sair->click();
    });
    unidades->B_Altera->click();
    EXPECT_TRUE(dialogs.verify());
    auto ceps = open<TF_CepCadastro>();
    dialogs.expectForm("Detalhes Cep", [&](TForm& f) {
        // The city's name: empty when no city is found.
        campostest::EsvaziaTodos(f, {{"DBEdit3", "CODIGO_CIDADE", "CIDADE", Limpa}});
        ceps->Q_Cep->Cancel();
        ceps->Detalhe->B_Sair->click();
    });
    ceps->B_Altera->click();
    EXPECT_TRUE(dialogs.verify());
    EXPECT_EQ(value("select coalesce(unidade_medida_cte, '-') from tavro_mat.unidade_medida").toString(), "01");
    EXPECT_EQ(value("select codigo_cidade from tavro_fin.cep").toInt(), 1);
}

TEST_F(RegistryTest, PostalCodeRegistry)
{
    exec("insert into tavro_fin.cidade (id_cidade, codigo, descricao, uf) values (1, 1, 'BRUSQUE', 'SC')");
    exec("insert into tavro_fin.cep (cep, logradouro, codigo_cidade) values ('88350-000', 'RUA A', 1)");
    auto s = open<TF_CepCadastro>();
    EXPECT_EQ(s->Q_Cep->FieldByName("CEP")->EditMask(), "00000\\-000;1;_");
    // Eight digits typed through the mask are stored with the dash; an unknown city leaves its name empty.
    dialogs.expectForm("Detalhes Cep", [&](TForm&) {
        auto* d = s->Detalhe;
        d->DBEdit1->setFocus();
        QTest::keyClicks(d->DBEdit1, "88350123");
        d->DBEdit1->UpdateRecord();
        s->Q_Cep->FieldByName("LOGRADOURO")->SetAsString("RUA NOVA");
        s->Q_Cep->FieldByName("CODIGO_CIDADE")->SetAsFloat(77);
        d->DBEdit3Exit(d->DBEdit3);
        EXPECT_EQ(s->Q_Cep->FieldByName("CIDADE")->AsString(), "");
        d->B_Grava->click();
        d->B_Sair->click();
    });
    s->B_Novo->click();
    EXPECT_EQ(value("select logradouro from tavro_fin.cep where cep = '88350-123'").toString(), "RUA NOVA");

    // A changed key updates the row found by the old key.
    ASSERT_TRUE(s->Q_Cep->Locate("CEP", "88350-000"));
    dialogs.expectForm("Detalhes Cep", [&](TForm&) {
        s->Q_Cep->FieldByName("CEP")->SetAsString("88350-999");
        s->Q_Cep->FieldByName("CODIGO_CIDADE")->SetAsFloat(1);
        s->Detalhe->DBEdit3Exit(s->Detalhe->DBEdit3);
        EXPECT_EQ(s->Q_Cep->FieldByName("CIDADE")->AsString(), "BRUSQUE");
        // An emptied city code names no city.
        s->Q_Cep->FieldByName("CODIGO_CIDADE")->Clear();
        s->Detalhe->DBEdit3Exit(s->Detalhe->DBEdit3);
        EXPECT_EQ(s->Q_Cep->FieldByName("CIDADE")->AsString(), "");
        s->Q_Cep->FieldByName("CODIGO_CIDADE")->SetAsFloat(1);
        s->Detalhe->DBEdit3Exit(s->Detalhe->DBEdit3);
        s->Detalhe->B_Grava->click();
        s->Detalhe->B_Sair->click();
    });
    s->B_Altera->click();
    EXPECT_EQ(value("select count(*) from tavro_fin.cep where cep = '88350-000'").toInt(), 0);
    EXPECT_EQ(value("select logradouro from tavro_fin.cep where cep = '88350-999'").toString(), "RUA A");

    // The printed list: the title, the two columns and one line per code.
    QTemporaryDir dir;
    const QString file = dir.filePath("cep.pdf");
    s->Q_Cep->Close();
    s->Q_Cep->Open();
    TF_CepCadastro::MostraRelatorio = [&](TF_Relatorio_Cep& r) { r.ExportaPdf(file); };
    s->B_PrintClick(s->B_Print);
    TF_CepCadastro::MostraRelatorio = [](TF_Relatorio_Cep& r) { r.Preview(); };
    const QString text = fwtest::PdfText(file);
    for (const char* t : {"Cep", "Cidade", "88350-123", "88350-999", "BRUSQUE"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t << "\n" << text.toStdString();
}
