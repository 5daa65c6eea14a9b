// The rural property screen on a property query of its owner, with its lists and dialogs.

#include "entities/cadastros/u_propriedade_rural_cultura.h"
#include "entities/cadastros/u_propriedade_rural_detalhe.h"
#include "entities/kit/escrita_lista.h"
#include "../campos_vazios.h"
#include "fixture.h"
#include "../campos_vazios.h"
#include "framework/c_pesquisa_global5.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "support/fecho_detalhe.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>

using namespace cadtest;
using tavro::ui::Button;
using tavro::ui::TForm;

namespace {

// The owner's property query under the screen's field names, written through its own statements.
struct Proprietario {
    struct Campo {
        const char* campo;
        const char* coluna;
    };
    static const std::vector<Campo>& campos()
    {
        static const std::vector<Campo> c = {{"Propriedade Rural", "codigo_propriedade_rural"},
                                             {"Nome", "nome"},
                                             {"CEP", "cep"},
                                             {"Cidade", "cidade"},
                                             {"Endereço", "endereco"},
                                             {"UF", "uf"},
                                             {"Fone", "fone"},
                                             {"Complemento", "complemento"},
                                             {"Celular", "celular"},
                                             {"Inscrição Estadual", "inscricao_estadual"},
                                             {"Tipo Posse", "tipo_posse"},
                                             {"Cartório", "cartorio"},
                                             {"Cidade Cartório", "cidade_cartorio"},
                                             {"UF Cartório", "uf_cartorio"},
                                             {"Fone Cartório", "fone_cartorio"},
                                             {"Unidade Área", "unidade_area"},
                                             {"Área Própria", "area_propria"},
                                             {"Área Arrendada", "area_arrendada"},
                                             {"Área Total", "area_total"},
                                             {"Coordenada Geo-Referenciada", "coordenada_geo_referenciada"},
                                             {"Unidade Produtividade", "unidade_produtividade"},
                                             {"Produtividade", "produtividade"},
                                             {"Nível Tecnológico", "nivel_tecnologico"},
                                             {"Plantio Direto", "plantio_direto"},
                                             {"Possui Agricultura Precisão", "possui_agricultura_precisao"},
                                             {"Agricultura Precisão", "agricultura_precisao"},
                                             {"Produtos Usados", "produtos_usados"},
                                             {"Agronomo", "agronomo"},
                                             {"Fone Agronomo", "fone_agronomo"},
                                             {"Celular Agronomo", "celular_agronomo"},
                                             {"Contato Agronomo", "contato_agronomo"},
                                             {"Responsável Técnico", "responsavel_tecnico"},
                                             {"Fone Responsável Técnico", "fone_responsavel_tecnico"},
                                             {"Administrador", "administrador"},
                                             {"Fone Administrador", "fone_administrador"},
                                             {"Comprador", "comprador"},
                                             {"Fone Comprador", "fone_comprador"},
                                             {"Nome Grupo", "nome_grupo"}};
        return c;
    }

    Proprietario()
    {
        QString select = "SELECT p.ID_PROPRIEDADE_RURAL, p.ID_ENTIDADE, p.ID_POSTO_COLETA";
        for (const Campo& c : campos())
            select += QStringLiteral(", p.%1 \"%2\"").arg(QString::fromLatin1(c.coluna), QString::fromUtf8(c.campo));
        select +=
            ", e.nome \"Desc Estado\", ec.nome \"Desc Estado Cartório\", ua.descricao \"Desc Unidade Area\", "
            "up.descricao \"Desc Unidade Produtividade\", pc.nome_posto \"Nome Posto\", "
            "pc.codigo_posto_coleta \"Código Posto Coleta\"\n"
            "FROM tavro_agr.propriedade_rural p LEFT JOIN tavro_mat.estado e ON e.uf = p.uf "
            "LEFT JOIN tavro_mat.estado ec ON ec.uf = p.uf_cartorio "
            "LEFT JOIN tavro_mat.unidade_medida ua ON ua.codigo_unidade_medida = p.unidade_area "
            "LEFT JOIN tavro_mat.unidade_medida up ON up.codigo_unidade_medida = p.unidade_produtividade "
            "LEFT JOIN tavro_agr.posto_coleta pc ON pc.id_posto_coleta = p.id_posto_coleta "
            "WHERE p.id_entidade = 1 ORDER BY p.id_propriedade_rural";
        Q_Propriedade.SetDatabaseName("Data_Base");
        Q_Propriedade.SQL().SetText(select);
        Q_Propriedade.SetCachedUpdates(true);
        tavro::entities::TEscritaLista w;
        QString cols = "id_propriedade_rural, id_entidade, id_posto_coleta", vals = ":ID, :ENT, :POSTO",
                sets = "id_posto_coleta = :POSTO";
        w.campos = {{"ID", "ID_PROPRIEDADE_RURAL"}, {"ENT", "ID_ENTIDADE"}, {"POSTO", "ID_POSTO_COLETA"}};
        int i = 0;
        for (const Campo& c : campos()) {
            const QString p = QStringLiteral("P%1").arg(i++);
            cols += QStringLiteral(", ") + c.coluna;
            vals += QStringLiteral(", :") + p;
            sets += QStringLiteral(", %1 = :%2").arg(QString::fromLatin1(c.coluna), p);
            w.campos.append({p, QString::fromUtf8(c.campo)});
        }
        w.insert = QStringLiteral("INSERT INTO tavro_agr.propriedade_rural (%1) VALUES (%2)").arg(cols, vals);
        w.modify = QStringLiteral("UPDATE tavro_agr.propriedade_rural SET %1 WHERE id_propriedade_rural = :OLD_ID").arg(sets);
        w.remove = "DELETE FROM tavro_agr.propriedade_rural WHERE id_propriedade_rural = :OLD_ID";
        w.Instala(&Q_Propriedade);
        // The owner's insert defaults and the collection post's id before each post.
        Q_Propriedade.AfterInsert = [](TDataSet* d) {
            const double id = GetSequenciaTeste();
            d->FieldByName("ID_PROPRIEDADE_RURAL")->SetAsFloat(id);
            d->FieldByName("ID_ENTIDADE")->SetAsFloat(1);
            d->FieldByName("Plantio Direto")->SetAsFloat(0);
            d->FieldByName("Possui Agricultura Precisão")->SetAsFloat(0);
            d->FieldByName("Tipo Posse")->SetAsString("P");
            d->FieldByName("Área Arrendada")->SetAsFloat(0);
            d->FieldByName("Propriedade Rural")->SetAsFloat(id);
        };
        DS_Propriedade.SetDataSet(&Q_Propriedade);
    }
    static double GetSequenciaTeste()
    {
        TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL().SetText("SELECT nextval('tavro_agr.sq_propriedade_rural')");
        q.Open();
        return q.Fields(0)->AsFloat();
    }
    TQuery Q_Propriedade;
    TDataSource DS_Propriedade;
};

class RuralTest : public CadastroTest {
protected:
    void SetUp() override
    {
        CadastroTest::SetUp();
        exec("insert into tavro_fis.empresa (codigo_empresa, razao_social, ramo_atividade) values (1, 'AGRO', 'AGRI')");
        exec("insert into tavro_agr.cultura values (1, 10, 'SOJA'), (2, 20, 'MILHO')");
        exec("insert into tavro_agr.variedade values (1, 100, 'PRECOCE'), (2, 200, 'TARDIA')");
        exec("insert into tavro_mat.unidade_medida (codigo_unidade_medida, descricao, fator) values ('HA', 'HECTARE', 'D')");
        exec("insert into tavro_fin.cidade (id_cidade, codigo, descricao, uf) values (1, 1, 'CHAPECO', 'SC')");
        exec("insert into tavro_fin.cep (cep, logradouro, codigo_cidade) values ('89800-000', 'RUA DO CAMPO', 1)");
        exec("insert into tavro_agr.posto_coleta values (1, 'P1', 'POSTO UM')");
        F_PesquisaGlobal5 = TForm::Create<TF_PesquisaGlobal5>(nullptr);
        dono = std::make_unique<Proprietario>();
        tela.reset(TForm::Create<TF_PropriedadeRuralDetalhe>(nullptr, &dono->DS_Propriedade));
        tavro::ui::Application().OnException = [this](QObject*, const std::exception& e) {
            errors << tavro::ui::exceptionText(e);
        };
    }
    void TearDown() override
    {
        tavro::ui::Application().OnException = nullptr;
        EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
        tela.reset();
        dono.reset();
        delete F_PesquisaGlobal5;
        F_PesquisaGlobal5 = nullptr;
        CadastroTest::TearDown();
    }
    TQuery& q() { return dono->Q_Propriedade; }
    void abre()
    {
        q().Close();
        q().Open();
    }
    std::unique_ptr<Proprietario> dono;
    std::unique_ptr<TF_PropriedadeRuralDetalhe> tela;
    QStringList errors;
};

}  // namespace

TEST_F(RuralTest, TenureTabRadioGroupAndCollectionPost)
{
    abre();
    dialogs.expectForm("Propriedade Rural", [&](TForm&) {
        EXPECT_FALSE(tela->TabArrendatario->TabVisible());
        EXPECT_TRUE(tela->AdrockDBRadioGroup1->isEnabled());
        EXPECT_TRUE(tela->DBEdit11->isVisible());
        tela->AdrockDBRadioGroup1->SetItemIndex(1);
        tela->AdrockDBRadioGroup1Click(tela->AdrockDBRadioGroup1);
        EXPECT_TRUE(tela->TabArrendatario->TabVisible());
        q().FieldByName("Nome")->SetAsString("SITIO BOA VISTA");
        tela->B_Grava->click();
    });
    tela->NovoRegistro(&q());
    EXPECT_EQ(value("select nome || tipo_posse from tavro_agr.propriedade_rural").toString(), "SITIO BOA VISTAA");

    exec("update tavro_fis.empresa set ramo_atividade = 'FRIG'");
    abre();
    dialogs.expectForm("Propriedade Rural", [&](TForm&) {
        EXPECT_TRUE(tela->TabArrendatario->TabVisible());
        EXPECT_FALSE(tela->AdrockDBRadioGroup1->isEnabled());
        EXPECT_FALSE(tela->DBEdit11->isVisible());
        EXPECT_FALSE(tela->b_posto_coleta->isVisible());
        tela->B_Sair->click();
    });
    tela->AlteraRegistro(&q());
}

TEST_F(RuralTest, CropAddSavesTheNewPropertyFirstAndAChangedCodeIsStored)
{
    abre();
    dialogs.expectForm("Propriedade Rural", [&](TForm&) {
        q().FieldByName("Nome")->SetAsString("FAZENDA NOVA");
        // A cancelled crop dialog leaves the property saved and in edit.
        dialogs.expectForm("Propriedade Rural Cultura", [&](TForm& f) {
            EXPECT_EQ(value("select count(*) from tavro_agr.propriedade_rural").toInt(), 1);
            EXPECT_EQ(tela->Q_CulturaSafra->FieldByName("Safra / Safrinha")->AsString(), "Safra");
            f.Close();  // untouched: closes without a question
        });
        tela->BtAdicionaSafra->click();
        EXPECT_EQ(q().State(), dsEdit);
        EXPECT_EQ(count("tavro_agr.propriedade_rural_cultura"), 0);
        // A crop typed by its codes is stored with their ids.
        dialogs.expectForm("Propriedade Rural Cultura", [&](TForm&) {
            TQuery* c = tela->Q_CulturaSafra;
            c->FieldByName("Cultura")->SetAsFloat(10);
            c->FieldByName("Variedade")->SetAsFloat(100);
            c->FieldByName("Área Plantio")->SetAsFloat(50);
            c->FieldByName("Unidade Plantio")->SetAsString("HA");
            tavro::entities::PreencheDescricao(c, CampoCultura("Cultura", "Descrição Cultura"));
            EXPECT_EQ(c->FieldByName("Descrição Cultura")->AsString(), "SOJA");
            F_PropriedadeRuralCulturaDetalhe->B_Grava->click();
        });
        tela->BtAdicionaSafra->click();
        EXPECT_EQ(
            value("select id_cultura || '/' || id_variedade || '/' || safra_safrinha from tavro_agr.propriedade_rural_cultura")
                .toString(),
            "1/1/1");
        // Changing the codes of the crop changes its ids.
        dialogs.expectForm("Propriedade Rural Cultura", [&](TForm&) {
            TQuery* c = tela->Q_CulturaSafra;
            c->FieldByName("Cultura")->SetAsFloat(20);
            c->FieldByName("Variedade")->SetAsFloat(200);
            c->FieldByName("Safra / Safrinha")->SetAsString("Safrinha");
            F_PropriedadeRuralCulturaDetalhe->B_Grava->click();
        });
        tela->BtModificaSafra->click();
        EXPECT_EQ(
            value("select id_cultura || '/' || id_variedade || '/' || safra_safrinha from tavro_agr.propriedade_rural_cultura")
                .toString(),
            "2/2/0");
        tela->B_Sair->click();
    });
    tela->NovoRegistro(&q());
    EXPECT_EQ(value("select nome from tavro_agr.propriedade_rural").toString(), "FAZENDA NOVA");

    // Plots: the four codes resolved on update too.
    abre();
    dialogs.expectForm("Propriedade Rural", [&](TForm&) {
        dialogs.expectForm("Propriedade Rural Talhão", [&](TForm&) {
            TQuery* t = tela->Q_Talhao;
            t->FieldByName("Nome")->SetAsString("T1");
            t->FieldByName("Cultura Anterior")->SetAsFloat(10);
            t->FieldByName("Cultura Atual")->SetAsFloat(20);
            F_PropriedadeRuralTalhaoDetalhe->B_Grava->click();
        });
        tela->BtAdicionaTalhao->click();
        dialogs.expectForm("Propriedade Rural Talhão", [&](TForm&) {
            tela->Q_Talhao->FieldByName("Cultura Atual")->SetAsFloat(10);
            tela->Q_Talhao->FieldByName("Variedade Atual")->SetAsFloat(200);
            F_PropriedadeRuralTalhaoDetalhe->B_Grava->click();
        });
        tela->BtModificaTalhao->click();
        tela->B_Sair->click();
    });
    tela->AlteraRegistro(&q());
    EXPECT_EQ(value("select id_cultura_anterior || '/' || id_cultura_atual || '/' || id_variedade_atual from tavro_agr.talhao")
                  .toString(),
              "1/1/2");
}

TEST_F(RuralTest, CepCheckTermToDueDateAndF3)
{
    abre();
    dialogs.expectForm("Propriedade Rural", [&](TForm&) {
        // Empty CEP: nothing happens.
        tela->DBEdit7Exit(tela->DBEdit7);
        // An unknown CEP: the box, the focus on the state registration.
        q().FieldByName("CEP")->SetAsString("00000-000");
        dialogs.expect("Cep inexistente no cadastro!", Button::OK);
        EXPECT_THROW(tela->DBEdit7Exit(tela->DBEdit7), EAbort);
        QApplication::processEvents();
        EXPECT_TRUE(tela->DBEdit10->hasFocus());
        // A known CEP fills city and state, the address only when empty.
        q().FieldByName("CEP")->SetAsString("89800-000");
        q().FieldByName("Endereço")->SetAsString("ESTRADA GERAL");
        tela->DBEdit7Exit(tela->DBEdit7);
        EXPECT_EQ(q().FieldByName("Cidade")->AsString(), "CHAPECO");
        EXPECT_EQ(q().FieldByName("UF")->AsString(), "SC");
        EXPECT_EQ(q().FieldByName("Endereço")->AsString(), "ESTRADA GERAL");
        q().FieldByName("Endereço")->Clear();
        tela->DBEdit7Exit(tela->DBEdit7);
        EXPECT_EQ(q().FieldByName("Endereço")->AsString(), "RUA DO CAMPO");

        // F3 in the area unit opens the unit lookup; a picked unit fills its description.
        tela->PageControl1->SetActivePage(tela->TabDadosTecnicos);
        tela->DBEdit20->setFocus();
        dialogs.expectForm("F_PesquisaGlobal5", [&](TForm& f) { f.SetModalResult(tavro::ui::mrCancel); });
        QTest::keyClick(tela->DBEdit20, Qt::Key_F3);
        q().FieldByName("Unidade Área")->SetAsString("HA");
        for (const auto& [e, campo] : tela->CamposCodificados)
            if (e == tela->DBEdit20)
                tavro::entities::PreencheDescricao(&q(), campo);
        EXPECT_EQ(q().FieldByName("Desc Unidade Area")->AsString(), "HECTARE");

        // The tenancy term: 12 days per unit.
        q().FieldByName("Tipo Posse")->SetAsString("A");
        dialogs.expectForm("Detalhes do Arrendatário", [&](TForm&) {
            tela->Q_Arrendatario->FieldByName("VALIDADE_CONTRATO")->SetAsFloat(12);
            F_PropriedadeRuralDetalheArrendatario->DBEdit1Exit(F_PropriedadeRuralDetalheArrendatario->DBEdit1);
            F_PropriedadeRuralDetalheArrendatario->B_Grava->click();
        });
        tela->b_AdicionaArrendClick(tela->b_AdicionaArrend);
        tela->B_Sair->click();
    });
    tela->NovoRegistro(&q());
    EXPECT_EQ(value("select data_vencimento - current_date from tavro_agr.propriedade_rural_arrendat").toInt(), 144);
    EXPECT_EQ(value("select valor_custo_contrato from tavro_agr.propriedade_rural_arrendat").toDouble(), 0);
}

TEST_F(RuralTest, RegistrationSavesPendingEditsFirstAndPartnersList)
{
    exec(
        "insert into tavro_agr.propriedade_rural (id_propriedade_rural, id_entidade, nome, tipo_posse) values (5, 1, 'VELHA', 'P')");
    abre();
    dialogs.expectForm("Propriedade Rural", [&](TForm&) {
        q().FieldByName("Nome")->SetAsString("RENOMEADA");
        dialogs.expectForm("Detalhes Matrícula", [&](TForm&) {
            EXPECT_EQ(value("select nome from tavro_agr.propriedade_rural").toString(), "RENOMEADA");
            tela->Q_Matricula->FieldByName("NUMERO_MATRICULA")->SetAsString("M-1");
            F_PropriedadeRuralDetalheMatricula->B_Grava->click();
        });
        tela->b_AdicionaMatriculaClick(tela->b_AdicionaMatricula);
        dialogs.expectForm("F_PropriedadeRuralSocioDetalhe", [&](TForm&) {
            tela->Q_Socios->FieldByName("Nome")->SetAsString("JOSE");
            tela->Q_Socios->FieldByName("Percentual do Capital")->SetAsFloat(50);
            F_PropriedadeRuralSocioDetalhe->B_Grava->click();
        });
        tela->btadionasocio->click();
        dialogs.expect("Deseja excluir", Button::Yes);
        tela->btexcluisocio->click();
        tela->B_Sair->click();
    });
    tela->AlteraRegistro(&q());
    EXPECT_EQ(
        value("select numero_matricula || '/' || id_propriedade_rural from tavro_agr.propriedade_rural_matricula").toString(),
        "M-1/5");
    EXPECT_EQ(count("tavro_agr.socio"), 0);
}

// Every code of the property and of its crop and plot dialogs, emptied through the screen: its
// description empties.
TEST_F(RuralTest, AnEmptiedCodeEmptiesItsDescription)
{
    using campostest::Limpa;
    abre();
    dialogs.expectForm("Propriedade Rural", [&](TForm&) {
        campostest::EsvaziaTodos(*tela, {{"DBEdit20", "Unidade Área", "Desc Unidade Area", Limpa},
                                         {"DBEdit25", "Unidade Produtividade", "Desc Unidade Produtividade", Limpa},
                                         {"DBEdit6", "UF", "Desc Estado", Limpa},
                                         {"DBEdit16", "UF Cartório", "Desc Estado Cartório", Limpa},
                                         {"DBEdit11", "Código Posto Coleta", "Nome Posto", Limpa}});
        q().FieldByName("Nome")->SetAsString("FAZENDA NOVA");
        dialogs.expectForm("Propriedade Rural Cultura", [&](TForm& f) {
            campostest::EsvaziaTodos(f, {{"DBEdit6", "Cultura", "Descrição Cultura", Limpa},
                                         {"DBEdit7", "Variedade", "Descrição Variedade", Limpa},
                                         {"DBEdit3", "Unidade Plantio", "Desc Unidade Plantio", Limpa},
                                         {"DBEdit5", "Unidade Produtividade", "Desc Unidade Produtividade", Limpa}});
            tela->Q_CulturaSafra->Cancel();
            f.Close();
        });
        tela->BtAdicionaSafra->click();
        dialogs.expectForm("Propriedade Rural Talhão", [&](TForm& f) {
            campostest::EsvaziaTodos(f, {{"DBEdit3", "Unidade Área", "Desc Unidade Área", Limpa},
                                         {"DBEdit10", "Cultura Anterior", "Descrição Cultura Anterior", Limpa},
                                         {"DBEdit12", "Cultura Atual", "Descrição Cultura Atual", Limpa},
                                         {"DBEdit6", "Variedade Anterior", "Descrição Variedade Anterior", Limpa},
                                         {"DBEdit8", "Variedade Atual", "Descrição Variedade Atual", Limpa}});
            tela->Q_Talhao->Cancel();
            f.Close();
        });
        tela->BtAdicionaTalhao->click();
        EXPECT_TRUE(dialogs.verify());
        tela->B_Sair->click();
    });
    tela->NovoRegistro(&q());
}

// A code its field refuses at the close of the crop or plot dialog: one box, the dialog stays with
// the code in its edit and nothing is stored. Mended, the close asks: "Sim" stores the row, "Não"
// leaves without it.
TEST_F(RuralTest, ACodeRefusedAtTheCloseOfACropOrPlotKeepsItsDialogUntilItIsMended)
{
    abre();
    dialogs.expectForm("Propriedade Rural", [&](TForm&) {
        q().FieldByName("Nome")->SetAsString("FAZENDA NOVA");
        for (const bool talhao : {false, true})
            for (const auto& c : tavro::test::kFechosDetalhe) {
                SCOPED_TRACE(c.nome);
                SCOPED_TRACE(talhao ? "plot" : "crop");
                exec("delete from tavro_agr.propriedade_rural_cultura");
                exec("delete from tavro_agr.talhao");
                const char* tabela = talhao ? "tavro_agr.talhao" : "tavro_agr.propriedade_rural_cultura";
                TForm* dialogo = talhao ? static_cast<TForm*>(F_PropriedadeRuralTalhaoDetalhe)
                                        : static_cast<TForm*>(F_PropriedadeRuralCulturaDetalhe);
                tavro::ui::TDBEdit* codigo =
                    talhao ? F_PropriedadeRuralTalhaoDetalhe->DBEdit12 : F_PropriedadeRuralCulturaDetalhe->DBEdit6;
                dialogs.expectForm(talhao ? "Propriedade Rural Talhão" : "Propriedade Rural Cultura", [&](TForm&) {
                    auto fecha = [&] { tavro::test::FechaDetalhe(*dialogo, c.sair); };
                    if (talhao)
                        tela->Q_Talhao->FieldByName("Nome")->SetAsString("T1");
                    codigo->setFocus();
                    codigo->selectAll();
                    QTest::keyClicks(codigo, "abc");
                    fecha();
                    EXPECT_TRUE(dialogo->isVisible());
                    ASSERT_EQ(errors.size(), 1) << errors.join('|').toStdString();
                    EXPECT_TRUE(errors.front().contains("abc")) << errors.front().toStdString();
                    errors.clear();
                    EXPECT_EQ(codigo->text(), "abc");
                    EXPECT_EQ(count(tabela), 0);
                    codigo->selectAll();
                    QTest::keyClicks(codigo, "20");
                    dialogs.expect("Dados alterados. Deseja gravar o registro?", c.resposta);
                    fecha();
                    EXPECT_FALSE(dialogo->isVisible());
                });
                (talhao ? tela->BtAdicionaTalhao : tela->BtAdicionaSafra)->click();
                EXPECT_TRUE(dialogs.verify());
                const QString guardado = talhao
                                             ? "select coalesce(string_agg(concat(nome, ':', id_cultura_atual), ','), '-') from "
                                               "tavro_agr.talhao"
                                             : "select coalesce(string_agg(id_cultura::text, ','), '-') from "
                                               "tavro_agr.propriedade_rural_cultura";
                EXPECT_EQ(value(guardado).toString().toStdString(), c.resposta == Button::No ? "-" : talhao ? "T1:2" : "2");
            }
        tela->B_Sair->click();
    });
    tela->NovoRegistro(&q());
}
