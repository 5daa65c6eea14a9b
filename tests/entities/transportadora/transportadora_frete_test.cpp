// The carrier screen's "Frete Compra" tab: the purchase-freight lookups' exits and buttons, and the
// CTRC switch refused without a method or with a method of the wrong commission species.

#include "../partes.h"
#include "transportadora_acesso.h"
#include "../campos_vazios.h"
#include "transportadora_fixture.h"

#include "framework/c_pesquisa_global.h"
#include "framework/c_pesquisa_global5.h"
#include "platform/db/field.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/forms.h"

#include <QToolButton>

using namespace transptest;
using tavro::ui::Button;
using tavro::ui::TForm;

namespace {

class CarrierPurchaseFreight : public TransportadoraTest {
protected:
    void SetUp() override
    {
        TransportadoraTest::SetUp();
        exec(QStringLiteral(
            "INSERT INTO tavro_fin.especie_comissao VALUES (1, 'FRETE DEBITO', 'D', 1), (2, 'FRETE CREDITO', 'C', 1), "
            "(3, 'DEBITO SEM TITULO', 'D', 0)"));
        exec(QStringLiteral(
            "INSERT INTO tavro_ven.calculo_frete (id_calculo_frete, descricao, sequencial_especie_comissao) VALUES "
            "(71, 'POR KM RODADO', 1), (72, 'POR PESO', 2), (73, 'POR VIAGEM', 3)"));
        exec(
            QStringLiteral("INSERT INTO tavro_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao) VALUES "
                           "(81, 'CONHECIMENTO DE FRETE')"));
        exec(
            QStringLiteral("INSERT INTO tavro_mat.natureza_operacao (codigo_natureza_operacao, nome) VALUES "
                           "('1.352', 'FRETE DENTRO DO ESTADO'), ('2.352', 'FRETE FORA DO ESTADO')"));
        database->Commit();
    }
};

}  // namespace

TEST_F(CarrierPurchaseFreight, TheLookupsExitsFillTheirDescriptionsWithoutMessages)
{
    transportadora(600);
    abre(600);
    ASSERT_TRUE(abreTela([&](Tela& t) {
        struct Caso {
            tavro::ui::TDBEdit* edit;
            const char* codigo;
            const char* descricao;
            const char* campo;
        };
        const Caso casos[] = {
            {parte<tavro::ui::TDBEdit>(t, "DBEdit2"), "71", "POR KM RODADO", "DESCRICAO_CALCULO_FRETE_COMPRA"},
            {parte<tavro::ui::TDBEdit>(t, "DBEdit2"), "99", "", "DESCRICAO_CALCULO_FRETE_COMPRA"},
            {parte<tavro::ui::TDBEdit>(t, "DBEdit5"), "81", "CONHECIMENTO DE FRETE", "DESCRICAO_CATEGORIA"},
            {parte<tavro::ui::TDBEdit>(t, "DBEdit6"), "1.352", "FRETE DENTRO DO ESTADO", "NOME_NATUREZA_DE"},
            {parte<tavro::ui::TDBEdit>(t, "DBEdit7"), "2.352", "FRETE FORA DO ESTADO", "NOME_NATUREZA_FE"},
            {parte<tavro::ui::TDBEdit>(t, "DBEdit7"), "9.999", "", "NOME_NATUREZA_FE"},
        };
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.codigo);
            define(t, c.edit->Field()->FieldName().toLatin1().constData(), QString::fromLatin1(c.codigo));
            c.edit->OnExit(c.edit);
            EXPECT_EQ(campo(t, c.campo), QString::fromLatin1(c.descricao));
        }
        parte<TQuery>(t, "QryTransportadora")->CancelUpdates();
    }));
}

TEST_F(CarrierPurchaseFreight, AnEmptiedCodeEmptiesThePurchaseDescriptionsAndLeavesTheSalesOnes)
{
    transportadora(600);
    abre(600);
    ASSERT_TRUE(abreTela([&](Tela& t) {
        // The purchase freight's exits write what the lookup gives, nothing for no code.
        campostest::EsvaziaTodos(t, {{"DBEdit2", "ID_CALCULO_FRETE_COMPRA", "DESCRICAO_CALCULO_FRETE_COMPRA", campostest::Limpa},
                                     {"DBEdit5", "SEQUENCIAL_CATEGORIA_ENTRADA", "DESCRICAO_CATEGORIA", campostest::Limpa},
                                     {"DBEdit6", "NATUREZA_OPERACAO_DE", "NOME_NATUREZA_DE", campostest::Limpa},
                                     {"DBEdit7", "NATUREZA_OPERACAO_FE", "NOME_NATUREZA_FE", campostest::Limpa}});
        // The sales freight's columns refresh their descriptions only for a code.
        TQuery* q = parte<TQuery>(t, "Q_Transportadora_Frete_Venda");
        parte<tavro::ui::TPageControl>(t, "PageControl1")->setCurrentWidget(parte<tavro::ui::TTabSheet>(t, "tsFreteVenda"));
        parte<QToolButton>(t, "b_adiciona")->click();
        const std::tuple<int, const char*, const char*> colunas[] = {
            {0, "CODIGO_EMPRESA", "NOME_EMPRESA"},
            {2, "ID_CALCULO_FRETE", "DESCRICAO_CALCULO_FRETE"},
            {4, "ID_CALCULO_TRANSBORDO", "DESCRICAO_CALCULO_TRANSBORDO"}};
        for (const auto& [indice, codigo, descricao] : colunas) {
            SCOPED_TRACE(codigo);
            ASSERT_EQ(parte<tavro::ui::TDBGrid>(t, "DBGrid2")->Columns(indice)->FieldName, QString::fromLatin1(codigo));
            q->FieldByName(QString::fromLatin1(descricao))->SetAsString(QStringLiteral("ANTIGA"));
            q->FieldByName(QString::fromLatin1(codigo))->Clear();
            parte<tavro::ui::TDBGrid>(t, "DBGrid2")
                ->OnColExit(parte<tavro::ui::TDBGrid>(t, "DBGrid2"), parte<tavro::ui::TDBGrid>(t, "DBGrid2")->Columns(indice));
            EXPECT_EQ(q->FieldByName(QString::fromLatin1(descricao))->AsString(), QStringLiteral("ANTIGA"));
        }
        q->Cancel();
        parte<TQuery>(t, "QryTransportadora")->CancelUpdates();
    }));
    EXPECT_EQ(committed(QStringLiteral("SELECT count(*) FROM tavro_ven.transportadora_frete_venda")).toInt(), 0);
}

TEST_F(CarrierPurchaseFreight, TheMethodButtonWritesThePickedCodeAndItsDescription)
{
    transportadora(600);
    abre(600);
    ASSERT_TRUE(abreTela([&](Tela& t) {
        dialogs.expectForm(QStringLiteral("F_PesquisaGlobal"), [](TForm& f) {
            auto& p = dynamic_cast<TF_PesquisaGlobal&>(f);
            EXPECT_EQ(p.Query->RecordCount(), 3);
            ASSERT_TRUE(p.Query->Locate(QStringLiteral("Código"), 72));
            p.B_OK->click();
        });
        parte<QToolButton>(t, "b_calculo_frete1")->click();
        EXPECT_TRUE(t.EmEdicao());
        EXPECT_EQ(campo(t, "ID_CALCULO_FRETE_COMPRA"), QStringLiteral("72"));
        EXPECT_EQ(campo(t, "DESCRICAO_CALCULO_FRETE_COMPRA"), QStringLiteral("POR PESO"));
        parte<TQuery>(t, "QryTransportadora")->CancelUpdates();
    }));
}

TEST_F(CarrierPurchaseFreight, GeneratingTheCtrcNeedsADebitMethodThatGeneratesTitles)
{
    struct Caso {
        const char* metodo;
        const char* mensagem;
    };
    const Caso casos[] = {
        {nullptr, "Defina um método de cálculo!"},
        {"72",
         "O método de cálculo tem que estar configurado para espécie de comissão de operação \"Débito\" e \"Gerar Título\"!"},
        {"73",
         "O método de cálculo tem que estar configurado para espécie de comissão de operação \"Débito\" e \"Gerar Título\"!"},
        {"71", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.metodo ? c.metodo : "none");
        transportadora(600,
                       c.metodo ? QStringLiteral("id_calculo_frete_compra = %1").arg(QString::fromLatin1(c.metodo)) : QString());
        abre(600);
        ASSERT_TRUE(abreTela([&](Tela& t) {
            EXPECT_FALSE(parte<tavro::ui::TDBEdit>(t, "DBEdit3")->isEnabled());
            EXPECT_FALSE(parte<QToolButton>(t, "b_categoria")->isEnabled());
            if (c.mensagem)
                dialogs.expect(QString::fromUtf8(c.mensagem), Button::OK);
            parte<tavro::ui::TDBCheckBox>(t, "DBCheckBox1")->click();
            EXPECT_EQ(parte<tavro::ui::TDBCheckBox>(t, "DBCheckBox1")->isChecked(), c.mensagem == nullptr);
            EXPECT_EQ(campo(t, "GERA_CTRC"), c.mensagem ? QStringLiteral("0") : QStringLiteral("1"));
            for (QWidget* w :
                 std::initializer_list<QWidget*>{parte<tavro::ui::TDBEdit>(t, "DBEdit3"), parte<tavro::ui::TDBEdit>(t, "DBEdit4"),
                                                 parte<tavro::ui::TDBEdit>(t, "DBEdit5"), parte<tavro::ui::TDBEdit>(t, "DBEdit6"),
                                                 parte<tavro::ui::TDBEdit>(t, "DBEdit7"), parte<QToolButton>(t, "b_categoria"),
                                                 parte<QToolButton>(t, "b_natureza_de"), parte<QToolButton>(t, "b_natureza_fe")})
                EXPECT_EQ(w->isEnabled(), c.mensagem == nullptr) << w->objectName().toStdString();
            if (!c.mensagem) {
                parte<tavro::ui::TDBCheckBox>(t, "DBCheckBox1")->click();
                EXPECT_FALSE(parte<tavro::ui::TDBEdit>(t, "DBEdit3")->isEnabled());
            }
            parte<TQuery>(t, "QryTransportadora")->CancelUpdates();
        }));
        exec(QStringLiteral("DELETE FROM tavro_ven.relacionamento_entidade; DELETE FROM tavro_ven.transportadora"));
        database->Commit();
    }
}

TEST_F(CarrierPurchaseFreight, AStoredCtrcShowsItsFieldsEnabled)
{
    transportadora(
        600, QStringLiteral("id_calculo_frete_compra = 72, gera_ctrc = 1, especie = 'CTRC', serie = 'U', "
                            "sequencial_categoria_entrada = 81, natureza_operacao_de = '1.352', natureza_operacao_fe = '2.352'"));
    abre(600);
    ASSERT_TRUE(abreTela([&](Tela& t) {
        EXPECT_TRUE(parte<tavro::ui::TDBCheckBox>(t, "DBCheckBox1")->isChecked());
        EXPECT_TRUE(parte<tavro::ui::TDBEdit>(t, "DBEdit5")->isEnabled());
        EXPECT_TRUE(parte<QToolButton>(t, "b_natureza_fe")->isEnabled());
        EXPECT_EQ(campo(t, "DESCRICAO_CATEGORIA"), QStringLiteral("CONHECIMENTO DE FRETE"));
        EXPECT_EQ(campo(t, "NOME_NATUREZA_FE"), QStringLiteral("FRETE FORA DO ESTADO"));
    }));
}

// ---------------------------------------------------------------- the split per company

namespace {

QString Rateios(const std::function<QVariant(const QString&)>& ler)
{
    return ler(QStringLiteral(
                   "SELECT coalesce(string_agg(codigo_empresa || ':' || percentual1::float8 || ':' || "
                   "coalesce(especie1::text, '-') || ':' || percentual2::float8 || ':' || coalesce(especie2::text, '-'), "
                   "' ' ORDER BY id_rateio_valor_frete_compra), '') FROM tavro_ven.rateio_valor_frete_compra"))
        .toString();
}

}  // namespace

TEST_F(CarrierPurchaseFreight, ASplitRowsChecksAndItsSpeciesResolvedFromTheCodesShown)
{
    transportadora(600);
    exec(QStringLiteral("SELECT setval('tavro_ven.sq_rateio_valor_frete_compra', 20)"));
    database->Commit();
    abre(600);
    ASSERT_TRUE(abreTela([&](Tela& t) {
        TQuery* q = parte<TQuery>(t, "Q_Rateio_Frete_Compra");
        auto c = [q](const char* n) { return q->FieldByName(QString::fromLatin1(n)); };
        parte<QToolButton>(t, "b_adiciona_rateio")->click();
        ASSERT_EQ(q->State(), dsInsert);
        EXPECT_EQ(c("ID_RATEIO_VALOR_FRETE_COMPRA")->AsInteger(), 21);
        EXPECT_EQ(c("SEQUENCIAL_TRANSPORTADORA")->AsInteger(), 600);
        EXPECT_EQ(c("PERCENTUAL1")->AsFloat(), 100);
        EXPECT_EQ(c("PERCENTUAL2")->AsFloat(), 0);
        struct Caso {
            std::function<void()> muda;
            const char* mensagem;
            int coluna;
        };
        const Caso casos[] = {
            {[&] {
                 c("PERCENTUAL1")->SetAsFloat(60);
                 c("PERCENTUAL2")->SetAsFloat(50);
             },
             "Atenção! O percentual não pode ultrapassar 100%", -1},
            {[&] { c("PERCENTUAL2")->SetAsFloat(40); }, "É necessário informar a empresa !", 0},
            {[&] {
                 c("CODIGO_EMPRESA")->SetAsInteger(2);
                 c("CODIGO_ESPECIE1")->SetAsString(QStringLiteral("XX"));
             },
             "Espécie não encontrada !", 2},
            {[&] {
                 c("CODIGO_ESPECIE1")->SetAsString(QStringLiteral("CF"));
                 c("CODIGO_ESPECIE2")->SetAsString(QStringLiteral("ZZ"));
             },
             "Espécie não encontrada !", 4},
        };
        for (const Caso& k : casos) {
            SCOPED_TRACE(k.mensagem);
            k.muda();
            dialogs.expect(QString::fromUtf8(k.mensagem), Button::OK);
            EXPECT_FALSE(roda([&] { q->Post(); }));
            EXPECT_EQ(q->State(), dsInsert);
            if (k.coluna >= 0) {
                EXPECT_EQ(parte<tavro::ui::TDBGrid>(t, "DBGrid1")->SelectedIndex(), k.coluna);
            }
        }
        c("CODIGO_ESPECIE2")->SetAsString(QStringLiteral("CI"));
        q->Post();
        EXPECT_EQ(Rateios([&](const QString& s) { return value(s); }), QStringLiteral("2:60:10:40:11"));
        // a code changed after its id was resolved: the id follows it
        q->Edit();
        c("CODIGO_ESPECIE1")->SetAsString(QStringLiteral("CI"));
        c("PERCENTUAL1")->SetAsFloat(50);
        c("PERCENTUAL2")->SetAsFloat(50);
        q->Post();
        EXPECT_EQ(Rateios([&](const QString& s) { return value(s); }), QStringLiteral("2:50:11:50:11"));
        // deleted at once, without a question
        parte<QToolButton>(t, "b_exclui_rateio")->click();
        EXPECT_EQ(Rateios([&](const QString& s) { return value(s); }), QString());
        parte<TQuery>(t, "QryTransportadora")->CancelUpdates();
    }));
}

TEST_F(CarrierPurchaseFreight, AKeyInTheEmptyGridStartsARowAndF3PicksASpecies)
{
    transportadora(600);
    abre(600);
    ASSERT_TRUE(abreTela([&](Tela& t) {
        TQuery* q = parte<TQuery>(t, "Q_Rateio_Frete_Compra");
        EXPECT_TRUE(q->IsEmpty());
        Acesso<Tela>::DBGrid1KeyDown(t, Qt::Key_A);
        ASSERT_EQ(q->State(), dsInsert);
        EXPECT_EQ(q->FieldByName(QStringLiteral("PERCENTUAL1"))->AsFloat(), 100);
        q->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(3);
        parte<tavro::ui::TDBGrid>(t, "DBGrid1")->SetSelectedIndex(2);
        dialogs.expectForm(QStringLiteral("F_PesquisaGlobal"), [](TForm& f) {
            auto& p = dynamic_cast<TF_PesquisaGlobal&>(f);
            ASSERT_TRUE(p.Query->Locate(QStringLiteral("Código"), 11));
            p.B_OK->click();
        });
        Acesso<Tela>::DBGrid1KeyDown(t, Qt::Key_F3);
        EXPECT_EQ(q->FieldByName(QStringLiteral("ESPECIE1"))->AsInteger(), 11);
        EXPECT_EQ(q->FieldByName(QStringLiteral("CODIGO_ESPECIE1"))->AsString(), QStringLiteral("CI"));
        // leaving the second species column posts the row
        Acesso<Tela>::DBGrid1ColExit(t, parte<tavro::ui::TDBGrid>(t, "DBGrid1")->Columns(4));
        EXPECT_EQ(q->State(), dsBrowse);
        EXPECT_EQ(Rateios([&](const QString& s) { return value(s); }), QStringLiteral("3:100:11:0:-"));
        // on a new carrier the add stores the carrier first
        parte<TQuery>(t, "QryTransportadora")->CancelUpdates();
    }));
}

TEST_F(CarrierPurchaseFreight, AddingASplitToANewCarrierStoresTheCarrierFirst)
{
    abre(600);
    ASSERT_TRUE(abreTela([&](Tela& t) {
        define(t, "PLACA_VEICULO", QStringLiteral("ABC1D23"));
        ASSERT_EQ(parte<TQuery>(t, "QryTransportadora")->State(), dsInsert);
        parte<QToolButton>(t, "b_adiciona_rateio")->click();
        EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tavro_ven.transportadora WHERE id_entidade = 600")).toInt(), 1);
        EXPECT_EQ(parte<TQuery>(t, "QryTransportadora")->State(), dsEdit);
        EXPECT_EQ(parte<TQuery>(t, "Q_Rateio_Frete_Compra")->State(), dsInsert);
        parte<TQuery>(t, "Q_Rateio_Frete_Compra")->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(1);
        t.B_Grava->click();
    }));
    EXPECT_EQ(Rateios([&](const QString& s) { return committed(s); }), QStringLiteral("1:100:-:0:-"));
}

// ---------------------------------------------------------------- the sales freight per company

namespace {

QString Vendas(const std::function<QVariant(const QString&)>& ler)
{
    return ler(QStringLiteral("SELECT coalesce(string_agg(codigo_empresa || ':' || id_calculo_frete || ':' || "
                              "coalesce(id_calculo_transbordo::text, '-'), ' ' ORDER BY codigo_empresa), '') "
                              "FROM tavro_ven.transportadora_frete_venda"))
        .toString();
}

}  // namespace

TEST_F(CarrierPurchaseFreight, ASalesFreightRowWithoutCompanyOrMethodIsDroppedAnUnknownOneRefused)
{
    transportadora(600);
    abre(600);
    ASSERT_TRUE(abreTela([&](Tela& t) {
        TQuery* q = parte<TQuery>(t, "Q_Transportadora_Frete_Venda");
        auto c = [q](const char* n) { return q->FieldByName(QString::fromLatin1(n)); };
        struct Caso {
            const char* nome;
            QVariant empresa, metodo;
            const char* mensagem;
        };
        const Caso casos[] = {
            {"no company", QVariant(), 71, nullptr},
            {"no method", 2, QVariant(), nullptr},
            {"unknown method", 2, 99, "Método Calculo Informado não cadastrado!"},
            {"unknown company", 77, 71, "Empresa Informada não cadastrada!"},
        };
        for (const Caso& k : casos) {
            SCOPED_TRACE(k.nome);
            parte<QToolButton>(t, "b_adiciona")->click();
            ASSERT_EQ(q->State(), dsInsert);
            c("CODIGO_EMPRESA")->SetValue(k.empresa);
            c("ID_CALCULO_FRETE")->SetValue(k.metodo);
            if (k.mensagem)
                dialogs.expect(QString::fromUtf8(k.mensagem), Button::OK);
            EXPECT_FALSE(roda([&] { q->Post(); }));
            if (k.mensagem) {
                EXPECT_EQ(dialogs.last().caption, QStringLiteral("Atenção"));
                EXPECT_EQ(q->State(), dsInsert);
                q->Cancel();
            } else {
                EXPECT_EQ(q->State(), dsBrowse);
            }
            EXPECT_TRUE(q->IsEmpty());
        }
        EXPECT_EQ(Vendas([&](const QString& s) { return value(s); }), QString());
        parte<TQuery>(t, "QryTransportadora")->CancelUpdates();
    }));
}

TEST_F(CarrierPurchaseFreight, TheSalesFreightPickersStatusLineAndCommit)
{
    transportadora(600);
    abre(600);
    ASSERT_TRUE(abreTela([&](Tela& t) {
        TQuery* q = parte<TQuery>(t, "Q_Transportadora_Frete_Venda");
        parte<tavro::ui::TPageControl>(t, "PageControl1")->setCurrentWidget(parte<tavro::ui::TTabSheet>(t, "tsFreteVenda"));
        parte<QToolButton>(t, "b_adiciona")->click();
        struct Caso {
            int coluna;
            const char* dica;
            QVariant escolha;
            const char* campo;
            const char* descricao;
        };
        const Caso casos[] = {
            {0, "F3 - Pesquisa Empresa ", 3, "NOME_EMPRESA", "FRIGORIFICO TRES"},
            {1, " ", QVariant(), nullptr, nullptr},
            {2, "F3 - Pesquisa Método Cálculo ", 71, "DESCRICAO_CALCULO_FRETE", "POR KM RODADO"},
            {4, "F3 - Pesquisa Método Cálculo ", 73, "DESCRICAO_CALCULO_TRANSBORDO", "POR VIAGEM"},
        };
        for (const Caso& k : casos) {
            SCOPED_TRACE(k.coluna);
            parte<tavro::ui::TDBGrid>(t, "DBGrid2")->SetSelectedIndex(k.coluna);
            Acesso<Tela>::DBGrid2ColEnter(t, k.coluna);
            EXPECT_EQ(parte<QLabel>(t, "Lbl_StatusGrid2")->text(), QString::fromUtf8(k.dica));
            if (!k.campo)
                continue;
            dialogs.expectForm(QStringLiteral("F_PesquisaGlobal5"), [&](TForm& f) { escolhe<TF_PesquisaGlobal5>(f, k.escolha); });
            Acesso<Tela>::DBGrid2EditButtonClick(t);
            EXPECT_EQ(q->FieldByName(QString::fromLatin1(k.campo))->AsString(), QString::fromUtf8(k.descricao));
        }
        q->Post();
        EXPECT_EQ(Vendas([&](const QString& s) { return value(s); }), QStringLiteral("3:71:73"));
        EXPECT_EQ(Vendas([&](const QString& s) { return committed(s); }), QString());
        // the delete asks
        dialogs.expect(QStringLiteral("Deseja excluir o registro?"), Button::No);
        parte<QToolButton>(t, "b_exclui")->click();
        EXPECT_EQ(q->RecordCount(), 1);
        define(t, "PLACA_VEICULO", QStringLiteral("ABC1D23"));
        t.B_Grava->click();
    }));
    EXPECT_EQ(Vendas([&](const QString& s) { return committed(s); }), QStringLiteral("3:71:73"));
}
