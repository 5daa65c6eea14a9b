// The customer role screen opened from the entity detail screen's role panel: the new row and its
// defaults, the checks before the post, saving inside the panel's transaction, closing, the
// database's refusals, the billing postal code, the head-office and block-history tabs.

#include "cliente_acesso.h"
#include "cliente_fixture.h"

#include "entities/anexo.h"
#include "entities/cadastros/u_sefaz.h"
#include "entities/cliente/u_entidade2_cliente.h"
#include "entities/entidade/u_entidade2_detalhe.h"
#include "entities/registro_telas.h"
#include "frame/u_tavro.h"
#include "framework/c_detail_grid2.h"
#include "platform/db/field.h"
#include "platform/db/suite_installer.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/forms.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using namespace tavro::entities;
using enttest::EntidadesTest;
using tavro::ui::Button;
using tavro::ui::TForm;

using clientetest::ClienteTest;
using clientetest::DialogoLista;
using clientetest::SefazCliente;

TEST_F(ClienteTest, ANewCustomerTakesTheDefaultsAndIsSavedInThePanelsTransaction)
{
    pessoa(200);
    exec(
        QStringLiteral("UPDATE tavro_ven.entidade SET fone = '4733221100', caixa_postal = '55', e_mail = 'a@b.com' "
                       "WHERE id_entidade = 200"));
    exec(QStringLiteral("INSERT INTO tavro_fin.parametros (codigo_empresa, percentual_mora_diaria) VALUES (%1, 0.33)")
             .arg(GetEmpresaAtual().toInt()));
    database->Commit();
    abre(200);
    bool fechou = false;
    ASSERT_TRUE(abreCliente([&](TF_Entidade2_Cliente& c) {
        EXPECT_EQ(parte<TQuery>(c, "qryCliente")->State(), dsInsert);
        EXPECT_FALSE(parte<tavro::ui::TTabSheet>(c, "tsFamiliaGrupo")->TabVisible());
        define(c, "CODIGO_SITUACAO", 1);
        fechou = grava(c);
        EXPECT_EQ(clientes(200), 0) << "written in the panel's transaction only";
    }));
    EXPECT_TRUE(fechou);
    EXPECT_EQ(clientes(200), 1) << "the panel commits";
    // The written columns of a new customer, column by column.
    struct Caso {
        const char* coluna;
        QVariant esperado;
    };
    const Caso casos[] = {
        {"codigo_cliente", 200},
        {"tipo_pessoa", "F"},
        {"fone", "4733221100"},
        {"inscricao_estadual", "ISENTO"},
        {"nome_fantazia", "FANTASIA"},
        {"razao_social", "PESSOA"},
        {"endereco", "RUA XV DE NOVEMBRO"},
        {"numero", "100"},
        {"cnpj_cobranca", "52998224725"},
        {"cep_cobranca", "89010-025"},
        {"cidade_cobranca", "BLUMENAU"},
        {"endereco_cobranca", "RUA XV DE NOVEMBRO"},
        {"numero_cobranca", "100"},
        {"bairro_cobranca", "CENTRO"},
        {"caixa_postal_cobranca", "55"},
        {"fone_cobranca", "4733221100"},
        {"e_mail_cobranca", "a@b.com"},
        {"especie_pagamento", "CO"},
        {"cgc", "52998224725"},
        {"cep", "89010-025"},
        {"bairro", "CENTRO"},
        {"cidade", "BLUMENAU"},
        {"uf", "SC"},
        {"e_mail", "a@b.com"},
        {"caixa_postal", "55"},
        {"quebra_nota_linha", 0},
        {"tipo_troca", "CH"},
        {"bloqueio_automatico", 1},
        {"incluir_taxa_adicional", 0},
        {"permitir_desconto_especial", 0},
        {"regime_ricms_decreto_49113", 0},
        {"incluir_telemarketing", 0},
        {"beneficio_pis_cofins", 0},
        {"origem", "C"},
        {"utiliza_parametro_exportacao", 1},
        {"obs_pis_cofins_beneficio", 0},
        {"isenta_peps", 0},
        {"consumidor_final", 0},
        {"isento_substituicao_tributaria", 0},
        {"orgao_publico", 0},
        {"exportar_modulo_pdv", 0},
        {"bandejado", 0},
        {"exige_inf_pedido_compra_xml", 0},
        {"permite_expedir_prod_vencido", 0},
        {"cobrar_frete_venda", 0},
        {"status_compra", 1},
        {"utiliza_dias_fixos_vencimento", 0},
        {"to_char(compra_seg_horario, 'HH24:MI')", "08:00"},
        {"to_char(compra_sab_horario, 'HH24:MI')", "08:00"},
        {"forma_analise_credito", 1},
        {"calcula_icmsst_antecipado", 0},
        {"liminar_excluir_icms_base_pis", 0},
        {"enviar_arquivo_expedicao_email", 0},
        {"quebra_nota_itens", 0},
        {"motivo_icmsst_antecipado", 0},
        {"imprimir_peso_padrao_danfe", 0},
        {"percentual_mora_diaria", 0.33},
        {"sequencial_situacao_cliente", 10},
        {"codigo_cidade_cobranca", 4202404},
    };
    for (const Caso& k : casos) {
        const QVariant v = committed(
            QStringLiteral("SELECT %1 FROM tavro_fin.cliente WHERE id_entidade = 200").arg(QString::fromLatin1(k.coluna)));
        if (k.esperado.typeId() == QMetaType::Int || k.esperado.typeId() == QMetaType::Double)
            EXPECT_DOUBLE_EQ(v.toDouble(), k.esperado.toDouble()) << k.coluna;
        else
            EXPECT_EQ(v.toString(), k.esperado.toString()) << k.coluna;
    }
    EXPECT_TRUE(committed(QStringLiteral("SELECT limite_credito FROM tavro_fin.cliente WHERE id_entidade = 200")).isNull());
    EXPECT_TRUE(committed(QStringLiteral("SELECT data_cadastro FROM tavro_fin.cliente WHERE id_entidade = 200")).isNull())
        << "not part of the insert";
    EXPECT_EQ(
        committed(
            QStringLiteral("SELECT count(*) FROM tavro_ven.relacionamento_entidade r JOIN tavro_ven.tipo_entidade t "
                           "ON t.id_tipo_entidade = r.id_tipo_entidade WHERE r.id_entidade = 200 AND t.codigo_tipo_entidade = 1"))
            .toInt(),
        1);
}

TEST_F(ClienteTest, BillingMethodCSplitsNotesAndACompanyWithoutFinanceRowsKeepsNoLateFee)
{
    exec(QStringLiteral("UPDATE tavro.config_tavro SET calculo_faturamento = 'METODO_C'"));
    pessoa(201);
    database->Commit();
    abre(201);
    ASSERT_TRUE(abreCliente([&](TF_Entidade2_Cliente& c) {
        EXPECT_EQ(campo(c, "QUEBRA_NOTA_ITENS")->AsInteger(), 1);
        EXPECT_DOUBLE_EQ(campo(c, "PERCENTUAL_MORA_DIARIA")->AsFloat(), 0);
        define(c, "CODIGO_SITUACAO", 1);
        dialogs.expect(QStringLiteral("É necessário incluir a região de venda"), Button::OK);
        EXPECT_FALSE(grava(c));
        EXPECT_EQ(dialogs.last().kind, tavro::ui::MsgKind::Warning);
        EXPECT_EQ(parte<TQuery>(c, "qryCliente")->State(), dsInsert) << "the row stays in edit";
        sai(c, true);
    }));
    EXPECT_EQ(clientes(201), 0);
}

TEST_F(ClienteTest, EveryCheckBeforeThePostRefusesAlone)
{
    exec(QStringLiteral("UPDATE tavro.config_tavro SET total_itens_nota = 30"));
    exec(QStringLiteral(
        "INSERT INTO tavro_fis.conta_contabil (codigo_conta_contabil, conta, descricao, ativa, codigo_conta_pai) VALUES "
        "(1, '1.1', 'ATIVO', 1, NULL), (2, '1.1.01', 'CLIENTES', 1, 1), (3, '1.1.02', 'VELHA', 0, 1)"));
    exec(QStringLiteral("INSERT INTO tavro_fin.tipo_cadastro (id_tipo_cadastro, codigo, descricao) VALUES (5, 7, 'VAREJO')"));
    pessoa(202);
    database->Commit();
    using tavro::ui::MsgKind;
    struct Caso {
        const char* nome;
        std::function<void(TF_Entidade2_Cliente&)> quebra;
        const char* mensagem;
        MsgKind tipo;
    };
    const Caso casos[] = {
        {"items per note",
         [](TF_Entidade2_Cliente& c) {
             define(c, "QUEBRA_NOTA_ITENS", 1);
             define(c, "TOTAL_ITENS_QUEBRA", 31);
         },
         "O total de itens para quebra da Nota Fiscal não pode ultrapassar 30!", MsgKind::Warning},
        {"situation", [](TF_Entidade2_Cliente& c) { campo(c, "CODIGO_SITUACAO")->Clear(); },
         "Atenção! Informe o campo Situação na aba Dados Pessoais.", MsgKind::Error},
        {"registration type", [](TF_Entidade2_Cliente& c) { define(c, "CODIGO_TIPO_CADASTRO", 99); },
         "Tipo Cadastro não encontrado!", MsgKind::None},
        {"unknown account", [](TF_Entidade2_Cliente& c) { define(c, "CONTA", "9.9"); }, "Conta Contábil não cadastrada!",
         MsgKind::Error},
        {"inactive account", [](TF_Entidade2_Cliente& c) { define(c, "CONTA", "1.1.02"); },
         "Conta Contábil informada está desativada!", MsgKind::Error},
        {"account with children", [](TF_Entidade2_Cliente& c) { define(c, "CONTA", "1.1"); },
         "A conta contábil não é do último nível !", MsgKind::Error},
        {"freight modality",
         [](TF_Entidade2_Cliente& c) {
             define(c, "COBRAR_FRETE_VENDA", 1);
             define(c, "CODIGO_MODALIDADE_FRETE", 1);
         },
         "Atenção! Só é permitido cobrar frete para as modalidades 0 e 3.", MsgKind::Warning},
        {"layout", [](TF_Entidade2_Cliente& c) { define(c, "ENVIAR_ARQUIVO_EXPEDICAO_EMAIL", 1); },
         "Quando marcar o campo \"Enviar Arquivo da Expedição", MsgKind::Information},
        {"month days",
         [](TF_Entidade2_Cliente& c) {
             define(c, "UTILIZA_DIAS_FIXOS_VENCIMENTO", 1);
             define(c, "TIPO_DIAS_PERMITIDOS", "M");
         },
         "É Necessário informar os dias de vencimento!", MsgKind::Information},
        {"week days",
         [](TF_Entidade2_Cliente& c) {
             define(c, "UTILIZA_DIAS_FIXOS_VENCIMENTO", 1);
             define(c, "TIPO_DIAS_PERMITIDOS", "S");
         },
         "É Necessário informar os dias da semana para o vencimento!", MsgKind::Information},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        abre(202);
        ASSERT_TRUE(abreCliente([&](TF_Entidade2_Cliente& c) {
            define(c, "CODIGO_SITUACAO", 1);
            k.quebra(c);
            dialogs.expect(QString::fromUtf8(k.mensagem), Button::OK);
            EXPECT_FALSE(grava(c));
            EXPECT_EQ(dialogs.last().kind, k.tipo);
            EXPECT_NE(parte<TQuery>(c, "qryCliente")->State(), dsBrowse);
            sai(c, true);
        }));
        EXPECT_EQ(clientes(202), 0);
        fecha();
        if (database->InTransaction())
            database->Rollback();
    }
}

TEST_F(ClienteTest, TheChecksCompleteTheRow)
{
    exec(QStringLiteral(
        "INSERT INTO tavro_fin.tipo_cliente (sequencial_tipo_cliente, codigo_tipo_cliente, descricao) VALUES (77, 3, 'ATACADO')"));
    exec(QStringLiteral("INSERT INTO tavro_ven.setor_entrega VALUES (88, 4, 'NORTE')"));
    exec(QStringLiteral("INSERT INTO tavro_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, codigo_empresa) "
                        "VALUES (66, 12, 'TABELA', %1), (67, 12, 'OUTRA EMPRESA', %1 + 1)")
             .arg(GetEmpresaAtual().toInt()));
    exec(QStringLiteral(
        "INSERT INTO tavro_fis.conta_contabil (codigo_conta_contabil, conta, descricao, ativa) VALUES (2, '1.1.01', 'CLIENTES', 1)"));
    pessoa(203);
    database->Commit();
    abre(203);
    ASSERT_TRUE(abreCliente([&](TF_Entidade2_Cliente& c) {
        define(c, "CODIGO_SITUACAO", 2);
        define(c, "CODIGO_TIPO_CLIENTE", 3);
        define(c, "CODIGO_SETOR_ENTREGA", 4);
        define(c, "NUMERO_TABELA", 12);
        define(c, "CONTA", "1.1.01");
        define(c, "TOTAL_ITENS_QUEBRA", 9);          // without note splitting: reset
        define(c, "DIAS_SEMANA_PERMITIDOS", "SEG");  // fixed days off: cleared
        EXPECT_TRUE(grava(c));
    }));
    const QString sql = QStringLiteral("SELECT %1 FROM tavro_fin.cliente WHERE id_entidade = 203");
    EXPECT_EQ(committed(sql.arg(QStringLiteral("sequencial_situacao_cliente"))).toInt(), 20);
    EXPECT_EQ(committed(sql.arg(QStringLiteral("sequencial_tipo_cliente"))).toInt(), 77);
    EXPECT_EQ(committed(sql.arg(QStringLiteral("id_setor_entrega"))).toInt(), 88);
    EXPECT_EQ(committed(sql.arg(QStringLiteral("sequencial_tabela_preco"))).toInt(), 66);
    EXPECT_EQ(committed(sql.arg(QStringLiteral("codigo_conta_contabil"))).toInt(), 2);
    EXPECT_EQ(committed(sql.arg(QStringLiteral("total_itens_quebra"))).toInt(), 0);
    EXPECT_TRUE(committed(sql.arg(QStringLiteral("dias_semana_permitidos"))).isNull());
    EXPECT_EQ(committed(sql.arg(QStringLiteral("codigo_cidade"))).toInt(), 4202404);
}

TEST_F(ClienteTest, TheDatabasesRefusalsNameTheirColumnAndLeaveTheRowInEdit)
{
    pessoa(204);
    database->Commit();
    struct Caso {
        const char* campo;
        QVariant valor;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"CODIGO_SITUACAO", 9, "A situação do cliente não pode ser nula."},
        {"TIPO_TROCA", "ND", "O tipo de troca não pode estar indefinido."},
        {"ESPECIE_PAGAMENTO", "ND", "A espécie de pagamento não pode estar indefinida."},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.campo);
        abre(204);
        ASSERT_TRUE(abreCliente([&](TF_Entidade2_Cliente& c) {
            define(c, "CODIGO_SITUACAO", 1);
            define(c, k.campo, k.valor);
            dialogs.expect(QString::fromUtf8(k.mensagem), Button::OK);
            EXPECT_FALSE(grava(c));
            EXPECT_NE(parte<TQuery>(c, "qryCliente")->State(), dsBrowse);
            sai(c, true);
        }));
        EXPECT_EQ(clientes(204), 0);
        fecha();
        if (database->InTransaction())
            database->Rollback();
    }
    // A text longer than its column never reaches the server: the field refuses it in Portuguese,
    // naming itself, and keeps what it held.
    abre(204);
    ASSERT_TRUE(abreCliente([&](TF_Entidade2_Cliente& c) {
        define(c, "CGC_MATRIZ", QStringLiteral("12345678901234567890"));
        try {
            define(c, "CGC_MATRIZ", QStringLiteral("123456789012345678901234"));
            ADD_FAILURE() << "a text longer than the column was taken";
        } catch (const std::exception& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("O campo CGC_MATRIZ aceita no máximo 20 caracteres."));
        }
        EXPECT_EQ(campo(c, "CGC_MATRIZ")->AsString(), QStringLiteral("12345678901234567890"));
        sai(c, true);
    }));
    fecha();
    if (database->InTransaction())
        database->Rollback();
}

TEST_F(ClienteTest, AnExistingCustomerIsEditedAndASupplierKeepsItsRow)
{
    entidade(205, QStringLiteral("F"), QStringLiteral("52998224725"));
    papel(205, Papel::Cliente);
    papel(205, Papel::Fornecedor);
    exec(QStringLiteral(
        "UPDATE tavro_fin.cliente SET sequencial_situacao_cliente = 10, tipo_troca = 'CH', cep_cobranca = '89010-025' "
        "WHERE id_entidade = 205"));
    database->Commit();
    abre(205);
    ASSERT_TRUE(abreCliente([&](TF_Entidade2_Cliente& c) {
        EXPECT_EQ(parte<TQuery>(c, "qryCliente")->State(), dsEdit);
        EXPECT_FALSE(c.Controle(QStringLiteral("DBESITUACAO"))->isEnabled()) << "already a customer: the situation is locked";
        QTest::keyClicks(c.Controle(QStringLiteral("dbeCargoContato")), QStringLiteral("gerente"));
        qobject_cast<tavro::ui::TDBEdit*>(c.Controle(QStringLiteral("dbeCargoContato")))->UpdateRecord();
        EXPECT_EQ(campo(c, "CARGO_CONTATO")->AsString(), QStringLiteral("GERENTE"));
        EXPECT_TRUE(grava(c));
        EXPECT_EQ(value(QStringLiteral("SELECT cargo_contato FROM tavro_fin.cliente WHERE id_entidade = 205")).toString(),
                  QStringLiteral("GERENTE"));
    }));
    EXPECT_EQ(committed(QStringLiteral("SELECT cargo_contato FROM tavro_fin.cliente WHERE id_entidade = 205")).toString(),
              QStringLiteral("GERENTE"));
    EXPECT_EQ(committed(QStringLiteral("SELECT razao_social FROM tavro_fin.cliente WHERE id_entidade = 205")).toString(),
              QStringLiteral("ENTIDADE"))
        << "copied from the entity again";
    EXPECT_EQ(committed(QStringLiteral("SELECT count(*) FROM tavro_mat.fornecedor WHERE id_entidade = 205")).toInt(), 1);
    EXPECT_EQ(committed(QStringLiteral("SELECT limite_credito FROM tavro_fin.cliente WHERE id_entidade = 205")).toInt(), 1000)
        << "the limit is not written";
}

TEST_F(ClienteTest, AnInactiveEntityOrAnotherOriginLocksTheControls)
{
    for (int caso = 0; caso < 2; ++caso) {
        SCOPED_TRACE(caso);
        const int id = 206 + caso;
        entidade(id, QStringLiteral("F"), caso == 0 ? QStringLiteral("52998224725") : QStringLiteral("11144477735"),
                 QStringLiteral("ENTIDADE"), caso == 0 ? 0 : 1);
        papel(id, Papel::Cliente);
        exec(QStringLiteral("UPDATE tavro_fin.cliente SET origem = '%1' WHERE id_entidade = %2")
                 .arg(caso == 0 ? "C" : "P")
                 .arg(id));
        database->Commit();
        abre(id);
        detalhe->rbTipos[int(Papel::Cliente)]->setChecked(true);
        dialogs.expectForm(QStringLiteral("Entidade Cliente"), [](TForm& f) {
            auto& c = dynamic_cast<TF_Entidade2_Cliente&>(f);
            EXPECT_TRUE(qobject_cast<tavro::ui::TDBEdit*>(c.Controle(QStringLiteral("dbeContato")))->isReadOnly());
            EXPECT_FALSE(c.Controle(QStringLiteral("DBCheckBox5"))->isEnabled());
            EXPECT_TRUE(c.B_Sair->isEnabled());
            parte<TQuery>(c, "qryCliente")->Cancel();
            c.B_SairClick(nullptr);
        });
        // An inactive entity cannot be saved on the detail screen; its role opens as it is.
        if (caso == 0)
            detalhe->bbEditTipoEntidadeClick(nullptr);
        else
            ASSERT_TRUE(roda([&] { detalhe->bbEditTipoEntidadeClick(nullptr); }));
        dialogs.verify();
        fecha();
        if (database->InTransaction())
            database->Rollback();
    }
}

TEST_F(ClienteTest, ClosingAsksToSave)
{
    pessoa(208);
    database->Commit();
    struct Caso {
        Button resposta;
        bool fecha;
        int linhas;
    };
    const Caso casos[] = {{Button::Cancel, false, 0}, {Button::No, true, 0}, {Button::Yes, true, 1}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(int(k.resposta));
        abre(208);
        ASSERT_TRUE(abreCliente([&](TF_Entidade2_Cliente& c) {
            define(c, "CODIGO_SITUACAO", 1);
            dialogs.expect(QStringLiteral("Deseja gravar os dados?"), k.resposta);
            c.Close();
            EXPECT_EQ(c.isVisible(), !k.fecha);
            if (c.isVisible()) {
                parte<TQuery>(c, "qryCliente")->Cancel();
                c.B_SairClick(nullptr);
            }
        }));
        EXPECT_EQ(clientes(208), k.linhas);
        fecha();
        if (database->InTransaction())
            database->Rollback();
    }
}

TEST_F(ClienteTest, TheRegistrationTypeRequiresOwnersAndAgentsOnClose)
{
    exec(
        QStringLiteral("INSERT INTO tavro_fin.tipo_cadastro (id_tipo_cadastro, codigo, descricao, proprietario, agente_venda) "
                       "VALUES (5, 7, 'COM DONO', 1, 0)"));
    exec(QStringLiteral("INSERT INTO tavro_fin.tipo_cliente (sequencial_tipo_cliente, codigo_tipo_cliente) VALUES (14, 14)"));
    struct Caso {
        const char* nome;
        const char* preparo;
        const char* aviso;  // nullptr: closes
    };
    const Caso casos[] = {
        {"no owner", "", "É necessário incluir o proprietário"},
        {"owner, no agent", "INSERT INTO tavro_fin.cliente_proprietario VALUES (%1, %1)",
         "É necessário incluir o Agente de Venda!"},
        {"type 14 without owner", "UPDATE tavro_fin.cliente SET sequencial_tipo_cliente = 14 WHERE codigo_cliente = %1",
         "É necessário incluir o Agente de Venda!"},
        {"owner and a removed agent link",
         "INSERT INTO tavro_fin.cliente_proprietario VALUES (%1, %1); "
         "INSERT INTO tavro_fin.cliente_representante VALUES (%1, 5, now())",
         nullptr},
        {"registered in 2003", "UPDATE tavro_ven.entidade SET data_cadastro = DATE '2003-05-01' WHERE id_entidade = %1", nullptr},
    };
    int id = 210;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        entidade(id, QStringLiteral("F"), cpf(id));
        papel(id, Papel::Cliente);
        exec(QStringLiteral(
                 "UPDATE tavro_fin.cliente SET sequencial_situacao_cliente = 10, id_tipo_cadastro = 5 WHERE id_entidade = %1")
                 .arg(id));
        if (*k.preparo)
            exec(QString::fromUtf8(k.preparo).arg(id));
        database->Commit();
        abre(id);
        ASSERT_TRUE(abreCliente([&](TF_Entidade2_Cliente& c) {
            parte<TQuery>(c, "qryCliente")->Cancel();
            if (k.aviso)
                dialogs.expect(QString::fromUtf8(k.aviso), Button::OK);
            c.B_SairClick(nullptr);
            EXPECT_EQ(c.isVisible(), k.aviso != nullptr);
            if (c.isVisible()) {
                exec(
                    QStringLiteral("DELETE FROM tavro_fin.tipo_cadastro WHERE id_tipo_cadastro = 5; "
                                   "INSERT INTO tavro_fin.tipo_cadastro (id_tipo_cadastro, codigo) VALUES (5, 7)"));
                c.B_SairClick(nullptr);
                exec(QStringLiteral("UPDATE tavro_fin.tipo_cadastro SET proprietario = 1 WHERE id_tipo_cadastro = 5"));
            }
        }));
        fecha();
        if (database->InTransaction())
            database->Rollback();
        ++id;
    }
}

TEST_F(ClienteTest, ANewFirmIsVerifiedInTheTaxpayerRegistry)
{
    entidade(220, QStringLiteral("J"), QStringLiteral("11222333000181"), QStringLiteral("FIRMA"));
    database->Commit();
    RegistraTela(QStringLiteral("TF_SEFAZ"), [](QWidget* owner) -> TForm* { return TForm::Create<SefazCliente>(owner); });
    SefazCliente::consultados.clear();
    abre(220);
    ASSERT_TRUE(abreCliente([&](TF_Entidade2_Cliente& c) {
        define(c, "CODIGO_SITUACAO", 1);
        EXPECT_TRUE(grava(c));
    }));
    EXPECT_EQ(SefazCliente::consultados, QStringList{QStringLiteral("11222333000181")});
    EXPECT_EQ(committed(QStringLiteral("SELECT count(*) FROM tavro_fin.ocorrencia_cliente WHERE codigo_cliente = 220")).toInt(),
              1);
}

TEST_F(ClienteTest, TheHeadOfficeCheck)
{
    entidade(221, QStringLiteral("J"), QStringLiteral("11222333000181"), QStringLiteral("FIRMA"));
    papel(221, Papel::Cliente);
    exec(QStringLiteral(
        "UPDATE tavro_fin.cliente SET sequencial_situacao_cliente = 10, tipo_pessoa = 'J', cep_cobranca = '89010-025' "
        "WHERE id_entidade = 221"));
    database->Commit();
    struct Caso {
        const char* matriz;
        bool valido;
    };
    const Caso casos[] = {{"11.222.333/0001-82", false}, {"99.999.999/9999-99", false}, {"11.222.333/0001-81", true}};
    abre(221);
    ASSERT_TRUE(abreCliente([&](TF_Entidade2_Cliente& c) {
        for (const Caso& k : casos) {
            SCOPED_TRACE(k.matriz);
            define(c, "CGC_MATRIZ", QString::fromLatin1(k.matriz));
            if (!k.valido)
                dialogs.expect(QStringLiteral("CNPJ Matriz inválido! "), Button::OK);
            EXPECT_EQ(grava(c), k.valido);
        }
    }));
    EXPECT_EQ(committed(QStringLiteral("SELECT cgc_matriz FROM tavro_fin.cliente WHERE id_entidade = 221")).toString(),
              QStringLiteral("11.222.333/0001-81"));
}

TEST_F(ClienteTest, TheCoordinateFilter)
{
    struct Caso {
        const char* texto;
        char tecla;
        bool aceita;
    };
    const Caso casos[] = {
        {"", '-', true},     {"-", '1', true},      {"-1", '2', true},  {"-12", '.', true},
        {"-12.", '5', true}, {"-12.5", '-', false}, {"1", '-', false},  {"-12.5", '.', false},
        {"12", 'a', false},  {"", '\b', true},      {"", '\x16', true}, {"", ' ', false},
    };
    for (const Caso& k : casos) {
        const QChar r = Acesso<TF_Entidade2_Cliente>::FiltraTeclaCoordenada(QString::fromLatin1(k.texto), QLatin1Char(k.tecla));
        EXPECT_EQ(!r.isNull(), k.aceita) << k.texto << " + " << int(k.tecla);
    }
}

TEST_F(ClienteTest, TheBillingPostalCodeFromTheLocalTables)
{
    pessoa(230);
    database->Commit();
    abre(230);
    ASSERT_TRUE(abreCliente([&](TF_Entidade2_Cliente& c) {
        define(c, "CODIGO_SITUACAO", 1);
        // A registered code: the street only when empty, city and state from the code.
        define(c, "ENDERECO_COBRANCA", "RUA MINHA");
        define(c, "CEP_COBRANCA", "80010-000");
        ASSERT_TRUE(roda([&] { Acesso<TF_Entidade2_Cliente>::dbeCEPExit(c, nullptr); }));
        EXPECT_EQ(campo(c, "ENDERECO_COBRANCA")->AsString(), QStringLiteral("RUA MINHA"));
        EXPECT_EQ(campo(c, "CIDADE_COBRANCA")->AsString(), QStringLiteral("CURITIBA"));
        EXPECT_EQ(campo(c, "UF_COBRANCA")->AsString(), QStringLiteral("PR"));
        campo(c, "ENDERECO_COBRANCA")->Clear();
        ASSERT_TRUE(roda([&] { Acesso<TF_Entidade2_Cliente>::dbeCEPExit(c, nullptr); }));
        EXPECT_EQ(campo(c, "ENDERECO_COBRANCA")->AsString(), QStringLiteral("PRAÇA TIRADENTES"));
        // An unregistered code.
        define(c, "CEP_COBRANCA", "11111-111");
        dialogs.expect(QStringLiteral("O CEP 11111-111 não está cadastrado."), Button::OK);
        dialogs.expect(QStringLiteral("CEP Inválido!!"), Button::OK);
        ASSERT_TRUE(roda([&] { Acesso<TF_Entidade2_Cliente>::dbeCEPExit(c, nullptr); }));
        EXPECT_EQ(campo(c, "CIDADE_COBRANCA")->AsString(), QStringLiteral("CURITIBA")) << "unchanged";
        // Saved with it: written, but the screen stays open.
        dialogs.expect(QStringLiteral("CEP não encontrado!"), Button::OK);
        EXPECT_FALSE(grava(c));
        EXPECT_EQ(value(QStringLiteral("SELECT cep_cobranca FROM tavro_fin.cliente WHERE id_entidade = 230")).toString(),
                  QStringLiteral("11111-111"));
        c.B_SairClick(nullptr);
    }));
}

TEST_F(ClienteTest, TheHeadOfficeAndItsBranchesAndTheBlockHistory)
{
    entidade(240, QStringLiteral("J"), QStringLiteral("11222333000181"), QStringLiteral("MATRIZ"));
    entidade(241, QStringLiteral("J"), QStringLiteral("11222333000262"), QStringLiteral("FILIAL"));
    entidade(242, QStringLiteral("J"), QStringLiteral("45723174000110"), QStringLiteral("OUTRA"));
    for (int id : {240, 241, 242})
        papel(id, Papel::Cliente);
    exec(QStringLiteral(
        "UPDATE tavro_fin.cliente SET sequencial_situacao_cliente = 10, cgc_matriz = '11222333000181' WHERE id_entidade IN (240, 241)"));
    exec(QStringLiteral("UPDATE tavro_fin.cliente SET cgc = '11222333000181' WHERE id_entidade = 240"));
    exec(QStringLiteral(
        "UPDATE tavro_fin.cliente SET sequencial_situacao_cliente = 10, cgc_matriz = '45723174000110', cgc = '1' WHERE id_entidade = 242"));
    exec(QStringLiteral(
        "INSERT INTO tavro_fin.historico_bloqueio_cliente (id_historico_bloqueio, data, motivo, tipo, codigo_cliente) VALUES "
        "(1, DATE '2024-01-01', 'A', 'B', 241), (2, DATE '2024-01-02', 'B', 'D', 241), (3, DATE '2024-01-03', 'C', NULL, 241)"));
    database->Commit();
    abre(241);
    ASSERT_TRUE(abreCliente([&](TF_Entidade2_Cliente& c) {
        EXPECT_EQ(parte<TQuery>(c, "qryMatriz")->FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("MATRIZ"));
        QStringList filiais;
        for (parte<TQuery>(c, "qryFilial")->First(); !parte<TQuery>(c, "qryFilial")->Eof(); parte<TQuery>(c, "qryFilial")->Next())
            filiais << parte<TQuery>(c, "qryFilial")->FieldByName(QStringLiteral("NOME"))->AsString();
        EXPECT_EQ(filiais, QStringList{QStringLiteral("FILIAL")}) << "the head office is not a branch";
        // An unsaved change is followed at once; a head office not naming itself shows nothing.
        define(c, "CGC_MATRIZ", "45723174000110");
        EXPECT_TRUE(parte<TQuery>(c, "qryMatriz")->IsEmpty());
        EXPECT_TRUE(parte<TQuery>(c, "qryFilial")->IsEmpty());
        campo(c, "CGC_MATRIZ")->Clear();
        EXPECT_TRUE(parte<TQuery>(c, "qryMatriz")->IsEmpty());
        QStringList tipos;
        for (parte<TQuery>(c, "Q_Bloqueio")->First(); !parte<TQuery>(c, "Q_Bloqueio")->Eof();
             parte<TQuery>(c, "Q_Bloqueio")->Next())
            tipos << parte<TQuery>(c, "Q_Bloqueio")->FieldByName(QStringLiteral("TIPO"))->AsString();
        EXPECT_EQ(tipos,
                  (QStringList{QStringLiteral("Bloqueado"), QStringLiteral("Desbloqueado"), QStringLiteral("Desbloqueado")}));
        parte<TQuery>(c, "qryCliente")->Cancel();
        c.B_SairClick(nullptr);
    }));
}

TEST_F(ClienteTest, TheFieldBindings)
{
    pessoa(250);
    database->Commit();
    struct Caso {
        const char* controle;
        const char* coluna;
        const char* rotulo;
    };
    const Caso casos[] = {
        {"DBESEQUENCIAENTREGA", "SEQUENCIA_ENTREGA", "Sequência Entrega"},
        {"dbeSuframa", "SUFRAMA", "Suframa"},
        {"dbeContato", "CONTATO", "Contato"},
        {"dbeCargoContato", "CARGO_CONTATO", "Cargo Contato"},
        {"DBEdit22", "CODIGO_EAN", "Código EAN"},
        {"DBENUMERO", "NUMERO_COBRANCA", "Número"},
        {"DBEdit23", "FONE_COBRANCA", "Fone"},
        {"DBEdit27", "CNPJ_COBRANCA", "CNPJ"},
        {"edtDescontoVendaECF", "DESCONTO_VENDA_ECF", "Desconto Venda ECF"},
        {"DBEdit28", "HORARIO_ENTREGA", "Horário"},
    };
    abre(250);
    ASSERT_TRUE(abreCliente([&](TF_Entidade2_Cliente& c) {
        define(c, "CODIGO_SITUACAO", 1);
        // The counter-sale discount is editable once the export switch is on.
        qobject_cast<QCheckBox*>(c.Controle(QStringLiteral("cbExportarParaModuloPDV")))->click();
        int n = 0;
        for (const Caso& k : casos) {
            SCOPED_TRACE(k.controle);
            auto* e = qobject_cast<tavro::ui::TDBEdit*>(c.Controle(QString::fromLatin1(k.controle)));
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->DataField(), QString::fromLatin1(k.coluna));
            QLabel* label = nullptr;
            for (QFormLayout* f : c.findChildren<QFormLayout*>())
                for (QWidget* w : {static_cast<QWidget*>(e), e->parentWidget()})
                    if (!label)
                        label = qobject_cast<QLabel*>(f->labelForField(w));
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->text(), QString::fromUtf8(k.rotulo));
            e->clear();
            QTest::keyClicks(e, QString::number(++n));
            e->UpdateRecord();
        }
        EXPECT_TRUE(grava(c));
    }));
    int n = 0;
    for (const Caso& k : casos)
        EXPECT_EQ(
            committed(
                QStringLiteral("SELECT %1 FROM tavro_fin.cliente WHERE id_entidade = 250").arg(QString::fromLatin1(k.coluna)))
                .toDouble(),
            ++n)
            << k.coluna;
}

TEST_F(ClienteTest, DeliveryPlacesAreAddedAfterTheCustomerIsSavedAndDeletedAtOnce)
{
    pessoa(260);
    database->Commit();
    exec(QStringLiteral("SELECT setval('tavro_fin.sq_local_entrega', 40)"));
    RegistraTela(QStringLiteral("TF_Entidade2_Cliente_Local_Entrega"),
                 [](QWidget* owner) -> TForm* { return TForm::Create<DialogoLista>(owner); });
    abre(260);
    ASSERT_TRUE(abreCliente([&](TF_Entidade2_Cliente& c) {
        // Delete on an empty list.
        dialogs.expect(QStringLiteral("Não existe nenhum registro para ser excluído!"), Button::OK);
        Acesso<TF_Entidade2_Cliente>::LocalEntrega(c).Exclui->click();
        EXPECT_EQ(dialogs.last().caption, QStringLiteral(".:: Advertência ::."));
        // Add: the customer is saved first, the new place takes the sequence as its code.
        define(c, "CODIGO_SITUACAO", 1);
        dialogs.expectForm(QStringLiteral("Dialogo Lista"), [&](TForm& f) {
            EXPECT_EQ(parte<TQuery>(c, "qryCliente")->State(), dsBrowse) << "saved first";
            EXPECT_EQ(Acesso<TF_Entidade2_Cliente>::LocalEntrega(c)
                          .Query->FieldByName(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"))
                          ->AsInteger(),
                      41);
            EXPECT_EQ(
                Acesso<TF_Entidade2_Cliente>::LocalEntrega(c).Query->FieldByName(QStringLiteral("CODIGO_LOCAL"))->AsString(),
                QStringLiteral("41"));
            EXPECT_EQ(
                Acesso<TF_Entidade2_Cliente>::LocalEntrega(c).Query->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsInteger(),
                260);
            Acesso<TF_Entidade2_Cliente>::LocalEntrega(c)
                .Query->FieldByName(QStringLiteral("ENDERECO"))
                ->SetAsString(QStringLiteral("RUA DA ENTREGA"));
            dynamic_cast<TF_DetailGrid2&>(f).B_Grava->click();
        });
        Acesso<TF_Entidade2_Cliente>::LocalEntrega(c).Adiciona->click();
        EXPECT_EQ(value(QStringLiteral("SELECT endereco FROM tavro_fin.local_entrega WHERE codigo_cliente = 260")).toString(),
                  QStringLiteral("RUA DA ENTREGA"));
        // Delete: asked, written at once.
        dialogs.expect(QStringLiteral("Deseja excluir"), Button::Yes);
        Acesso<TF_Entidade2_Cliente>::LocalEntrega(c).Exclui->click();
        EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tavro_fin.local_entrega WHERE codigo_cliente = 260")).toInt(), 0);
        // A dialog not registered: the failure ends silently.
        RemoveTela(QStringLiteral("TF_Entidade2_Cliente_Local_Entrega"));
        Acesso<TF_Entidade2_Cliente>::LocalEntrega(c).Adiciona->click();
        if (parte<TQuery>(c, "qryCliente")->State() != dsBrowse)
            parte<TQuery>(c, "qryCliente")->Cancel();
        c.B_SairClick(nullptr);
    }));
}

TEST_F(ClienteTest, TheDemoCustomerHasItsRoleRows)
{
    exec(QStringLiteral("DELETE FROM tavro_fin.situacao_cliente"));
    exec(QStringLiteral("DELETE FROM tavro_fin.cep"));
    exec(QStringLiteral("DELETE FROM tavro_fin.cidade"));
    exec(QStringLiteral("DELETE FROM tavro_fis.pais"));
    tavro::db::installDemo(QSqlDatabase::database(handle.connectionName));
    EXPECT_EQ(value(QStringLiteral("SELECT descricao_situacao FROM tavro_fin.v_cliente WHERE id_entidade = 900001")).toString(),
              QStringLiteral("NORMAL"));
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tavro_fin.local_entrega WHERE codigo_cliente = 900001")).toInt(), 1);
    EXPECT_EQ(
        value(QStringLiteral("SELECT count(*) FROM tavro_fin.historico_bloqueio_cliente WHERE codigo_cliente = 900001")).toInt(),
        2);
}

// The occurrence dialog's controls the list switches.
class DialogoOcorrencia : public DialogoLista {
    Q_OBJECT
public:
    explicit DialogoOcorrencia(QWidget* owner) : DialogoLista(owner)
    {
        memHistorico = new tavro::ui::TDBMemo(this);
        memHistorico->setObjectName(QStringLiteral("memHistorico"));
    }
    tavro::ui::TDBMemo* memHistorico;
};

TEST_F(ClienteTest, OccurrencesAtServerTimeTheRegistrysKeptAndTheirAttachmentsOpened)
{
    entidade(270, QStringLiteral("F"), QStringLiteral("52998224725"));
    papel(270, Papel::Cliente);
    exec(QStringLiteral(
        "UPDATE tavro_fin.cliente SET sequencial_situacao_cliente = 10, cep_cobranca = '89010-025' WHERE id_entidade = 270"));
    exec(QStringLiteral(
        "INSERT INTO tavro_fin.ocorrencia_cliente (sequencial_ocorrencia_cliente, codigo_cliente, data, tipo_consulta, "
        "historico, nome_arquivo, arquivo, arquivo_ocorrencia) VALUES "
        "(1, 270, TIMESTAMP '2024-01-01 10:00', 'Z', 'Consulta Automática Sefaz', 'C:\\sefaz\\..\\resposta.xml', '<xml/>', NULL), "
        "(2, 270, TIMESTAMP '2024-01-02 10:00', 'E', 'SERASA', 'pasta/laudo.pdf', '', '\\x25504446ff00'::bytea), "
        "(3, 270, TIMESTAMP '2024-01-03 10:00', 'O', 'SEM ANEXO', NULL, NULL, NULL)"));
    database->Commit();
    exec(QStringLiteral("SELECT setval('tavro_fin.sq_ocorrencia_cliente', 50)"));
    RegistraTela(QStringLiteral("TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia"),
                 [](QWidget* owner) -> TForm* { return TForm::Create<DialogoOcorrencia>(owner); });
    QStringList abertos;
    QByteArray lido;
    DefineAbridorArquivo([&](const QString& caminho) {
        abertos << QFileInfo(caminho).fileName();
        QFile f(caminho);
        f.open(QIODevice::ReadOnly);
        lido = f.readAll();
        return true;
    });
    abre(270);
    ASSERT_TRUE(abreCliente([&](TF_Entidade2_Cliente& c) {
        parte<TQuery>(c, "qryCliente")->Cancel();
        ASSERT_EQ(Acesso<TF_Entidade2_Cliente>::Ocorrencias(c).Query->RecordCount(), 3);
        EXPECT_EQ(
            Acesso<TF_Entidade2_Cliente>::Ocorrencias(c).Query->FieldByName(QStringLiteral("DESC_TIPO_CONSULTA"))->AsString(),
            QStringLiteral("Outras"))
            << "newest first";
        // Without a file.
        dialogs.expect(QStringLiteral("Não há aquivo em anexo! Verifique."), Button::OK);
        parte<QToolButton>(c, "btnArquivo")->click();
        // The bytes of the binary column, under the name part.
        Acesso<TF_Entidade2_Cliente>::Ocorrencias(c).Query->Next();
        parte<QToolButton>(c, "btnArquivo")->click();
        EXPECT_EQ(lido, QByteArray::fromHex("25504446ff00"));
        // The registry's reply: read-only in the dialog, not deletable.
        Acesso<TF_Entidade2_Cliente>::Ocorrencias(c).Query->Next();
        parte<QToolButton>(c, "btnArquivo")->click();
        EXPECT_EQ(abertos, (QStringList{QStringLiteral("laudo.pdf"), QStringLiteral("resposta.xml")}));
        EXPECT_EQ(lido, QByteArray("<xml/>"));
        dialogs.expectForm(QStringLiteral("Dialogo Lista"), [](TForm& f) {
            EXPECT_TRUE(f.findChild<tavro::ui::TDBMemo*>(QStringLiteral("memHistorico"))->isReadOnly());
            f.Close();
        });
        Acesso<TF_Entidade2_Cliente>::Ocorrencias(c).Modifica->click();
        dialogs.expect(QStringLiteral("Operação não Permitida!"), Button::OK);
        Acesso<TF_Entidade2_Cliente>::Ocorrencias(c).Exclui->click();
        // A new one at the server's time, kind "Outras".
        dialogs.expectForm(QStringLiteral("Dialogo Lista"), [&](TForm& f) {
            EXPECT_FALSE(f.findChild<tavro::ui::TDBMemo*>(QStringLiteral("memHistorico"))->isReadOnly());
            EXPECT_EQ(Acesso<TF_Entidade2_Cliente>::Ocorrencias(c)
                          .Query->FieldByName(QStringLiteral("SEQUENCIAL_OCORRENCIA_CLIENTE"))
                          ->AsInteger(),
                      51);
            EXPECT_EQ(
                Acesso<TF_Entidade2_Cliente>::Ocorrencias(c).Query->FieldByName(QStringLiteral("TIPO_CONSULTA"))->AsString(),
                QStringLiteral("O"));
            EXPECT_LE(qAbs(Acesso<TF_Entidade2_Cliente>::Ocorrencias(c)
                               .Query->FieldByName(QStringLiteral("DATA"))
                               ->AsDateTime()
                               .secsTo(GetDataServidor())),
                      5);
            Acesso<TF_Entidade2_Cliente>::Ocorrencias(c)
                .Query->FieldByName(QStringLiteral("HISTORICO"))
                ->SetAsString(QStringLiteral("LIGOU"));
            dynamic_cast<TF_DetailGrid2&>(f).B_Grava->click();
        });
        Acesso<TF_Entidade2_Cliente>::Ocorrencias(c).Adiciona->click();
        EXPECT_EQ(
            value(QStringLiteral("SELECT historico FROM tavro_fin.ocorrencia_cliente WHERE sequencial_ocorrencia_cliente = 51"))
                .toString(),
            QStringLiteral("LIGOU"));
        // Another kind is deleted at once.
        ASSERT_TRUE(
            Acesso<TF_Entidade2_Cliente>::Ocorrencias(c).Query->Locate(QStringLiteral("SEQUENCIAL_OCORRENCIA_CLIENTE"), 2));
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), Button::Yes);
        Acesso<TF_Entidade2_Cliente>::Ocorrencias(c).Exclui->click();
        EXPECT_EQ(
            value(QStringLiteral("SELECT count(*) FROM tavro_fin.ocorrencia_cliente WHERE sequencial_ocorrencia_cliente = 2"))
                .toInt(),
            0);
        c.B_SairClick(nullptr);
    }));
}

TEST_F(ClienteTest, DependantsThroughTheDialogMadeWithTheScreen)
{
    entidade(280, QStringLiteral("F"), QStringLiteral("52998224725"));
    papel(280, Papel::Cliente);
    exec(QStringLiteral(
        "UPDATE tavro_fin.cliente SET sequencial_situacao_cliente = 10, cep_cobranca = '89010-025' WHERE id_entidade = 280"));
    database->Commit();
    exec(QStringLiteral("SELECT setval('tavro_fin.sq_dependentes', 7)"));
    // Without the switch the tab is hidden and the list not read.
    abre(280);
    ASSERT_TRUE(abreCliente([&](TF_Entidade2_Cliente& c) {
        EXPECT_FALSE(parte<tavro::ui::TTabSheet>(c, "TsDependentes")->TabVisible());
        EXPECT_FALSE(Acesso<TF_Entidade2_Cliente>::Dependentes(c).Query->Active());
        parte<TQuery>(c, "qryCliente")->Cancel();
        c.B_SairClick(nullptr);
    }));
    config(QStringLiteral("controla_dependente"), QStringLiteral("1"));
    exec(QStringLiteral(
        "INSERT INTO tavro_fin.dependentes (sequencial_dependentes, codigo_cliente, nome, inativo, sexo, grau_parentesco) "
        "VALUES (1, 280, 'ANTIGO', 1, 'F', 7)"));
    RegistraTela(QStringLiteral("TF_Entidade2_Cliente_Dependente"),
                 [](QWidget* owner) -> TForm* { return TForm::Create<DialogoLista>(owner); });
    int criados = 0;
    ASSERT_TRUE(abreCliente([&](TF_Entidade2_Cliente& c) {
        ASSERT_TRUE(parte<tavro::ui::TTabSheet>(c, "TsDependentes")->TabVisible());
        ASSERT_EQ(Acesso<TF_Entidade2_Cliente>::Dependentes(c).Query->RecordCount(), 1);
        EXPECT_EQ(Acesso<TF_Entidade2_Cliente>::Dependentes(c).Query->FieldByName(QStringLiteral("PARENTESCO"))->AsString(),
                  QStringLiteral("Conjuge"));
        EXPECT_EQ(Acesso<TF_Entidade2_Cliente>::Dependentes(c).Query->FieldByName(QStringLiteral("SEXO_DEPENDENTE"))->AsString(),
                  QStringLiteral("Feminino"));
        parte<TQuery>(c, "qryCliente")->Cancel();
        dialogs.expectForm(QStringLiteral("Dialogo Lista"), [&](TForm& f) {
            ++criados;
            EXPECT_EQ(&f, Acesso<TF_Entidade2_Cliente>::F_Dependente(c).data()) << "the instance made at creation";
            EXPECT_EQ(Acesso<TF_Entidade2_Cliente>::Dependentes(c)
                          .Query->FieldByName(QStringLiteral("SEQUENCIAL_DEPENDENTES"))
                          ->AsInteger(),
                      8);
            EXPECT_EQ(Acesso<TF_Entidade2_Cliente>::Dependentes(c).Query->FieldByName(QStringLiteral("SEXO"))->AsString(),
                      QStringLiteral("M"));
            EXPECT_EQ(
                Acesso<TF_Entidade2_Cliente>::Dependentes(c).Query->FieldByName(QStringLiteral("GRAU_PARENTESCO"))->AsInteger(),
                1);
            EXPECT_EQ(Acesso<TF_Entidade2_Cliente>::Dependentes(c).Query->FieldByName(QStringLiteral("INATIVO"))->AsInteger(), 0);
            Acesso<TF_Entidade2_Cliente>::Dependentes(c)
                .Query->FieldByName(QStringLiteral("NOME"))
                ->SetAsString(QStringLiteral("FILHO"));
            dynamic_cast<TF_DetailGrid2&>(f).B_Grava->click();
        });
        Acesso<TF_Entidade2_Cliente>::Dependentes(c).Adiciona->click();
        EXPECT_EQ(value(QStringLiteral("SELECT nome FROM tavro_fin.dependentes WHERE sequencial_dependentes = 8")).toString(),
                  QStringLiteral("FILHO"));
        c.B_SairClick(nullptr);
    }));
    EXPECT_EQ(criados, 1);
}

TEST_F(ClienteTest, InactiveDependantsAreDrawnRedUnlessSelected)
{
    struct Caso {
        bool selecionada, focada, marcada;
        double inativo;
        QColor cor;
    };
    const Caso casos[] = {
        {false, false, false, 0, QColor()}, {false, false, false, 1, Qt::red}, {true, false, false, 1, Qt::red},
        {true, true, false, 1, Qt::white},  {true, true, false, 0, Qt::white}, {false, false, true, 1, Qt::white},
    };
    for (const Caso& k : casos)
        EXPECT_EQ(Acesso<TF_Entidade2_Cliente>::CorDependente(k.selecionada, k.focada, k.marcada, k.inativo), k.cor)
            << k.selecionada << k.focada << k.marcada << k.inativo;
}

TEST_F(ClienteTest, OneDefaultBillingKindAndOnlyAKindThatMayBeDefault)
{
    entidade(290, QStringLiteral("F"), QStringLiteral("52998224725"));
    papel(290, Papel::Cliente);
    exec(QStringLiteral(
        "UPDATE tavro_fin.cliente SET sequencial_situacao_cliente = 10, cep_cobranca = '89010-025' WHERE id_entidade = 290"));
    exec(QStringLiteral(
        "INSERT INTO tavro_fin.especie_cobranca (codigo_especie_cobranca, id_especie_cobranca, descricao, tipo, permite_padrao) "
        "VALUES (1, 1, 'BOLETO', 'CO', 1), (2, 2, 'CARTEIRA', 'CA', 1), (3, 3, 'DINHEIRO', 'AV', 0)"));
    exec(QStringLiteral("INSERT INTO tavro_fin.especie_cobranca_cliente VALUES (1, 290, 1, 1)"));
    database->Commit();
    exec(QStringLiteral("SELECT setval('tavro_fin.sq_especie_cobranca_cliente', 10)"));
    RegistraTela(QStringLiteral("TF_Entidade2_Cliente_Detalhe_Especie_Cobranca"),
                 [](QWidget* owner) -> TForm* { return TForm::Create<DialogoLista>(owner); });
    abre(290);
    ASSERT_TRUE(abreCliente([&](TF_Entidade2_Cliente& c) {
        EXPECT_EQ(
            Acesso<TF_Entidade2_Cliente>::EspeciesCobranca(c).Query->FieldByName(QStringLiteral("TIPO_COBRANCA"))->AsString(),
            QStringLiteral("Cobrança"));
        EXPECT_EQ(
            Acesso<TF_Entidade2_Cliente>::EspeciesCobranca(c).Query->FieldByName(QStringLiteral("DESCRICAO_PADRAO"))->AsString(),
            QStringLiteral("Sim"));
        struct Caso {
            int especie;
            const char* mensagem;
            int linhas;
        };
        const Caso casos[] = {
            {2, "ATENÇÃO: É permitido informar apenas 1 (uma) Espécie de Cobrança como padrão!", 1},
            {3, "A Espécie de cobrança 3 - DINHEIRO, não possui permissão para ser utilizada como padrão!", 1},
        };
        for (const Caso& k : casos) {
            SCOPED_TRACE(k.especie);
            dialogs.expectForm(QStringLiteral("Dialogo Lista"), [&](TForm& f) {
                EXPECT_EQ(
                    Acesso<TF_Entidade2_Cliente>::EspeciesCobranca(c).Query->FieldByName(QStringLiteral("PADRAO"))->AsInteger(),
                    0);
                Acesso<TF_Entidade2_Cliente>::EspeciesCobranca(c)
                    .Query->FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"))
                    ->SetAsFloat(k.especie);
                Acesso<TF_Entidade2_Cliente>::EspeciesCobranca(c).Query->FieldByName(QStringLiteral("PADRAO"))->SetAsFloat(1);
                dialogs.expect(QString::fromUtf8(k.mensagem), Button::OK);
                dynamic_cast<TF_DetailGrid2&>(f).B_Grava->click();
                EXPECT_NE(Acesso<TF_Entidade2_Cliente>::EspeciesCobranca(c).Query->State(), dsBrowse) << "the row stays in edit";
                Acesso<TF_Entidade2_Cliente>::EspeciesCobranca(c).Query->Cancel();
                Acesso<TF_Entidade2_Cliente>::EspeciesCobranca(c).Query->CancelUpdates();
                f.Close();
            });
            Acesso<TF_Entidade2_Cliente>::EspeciesCobranca(c).Adiciona->click();
            EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tavro_fin.especie_cobranca_cliente WHERE codigo_cliente = 290"))
                          .toInt(),
                      k.linhas);
            Acesso<TF_Entidade2_Cliente>::EspeciesCobranca(c).Query->CancelUpdates();
        }
        // A kind that is not the default is added.
        dialogs.expectForm(QStringLiteral("Dialogo Lista"), [&](TForm& f) {
            Acesso<TF_Entidade2_Cliente>::EspeciesCobranca(c)
                .Query->FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"))
                ->SetAsFloat(3);
            dynamic_cast<TF_DetailGrid2&>(f).B_Grava->click();
        });
        Acesso<TF_Entidade2_Cliente>::EspeciesCobranca(c).Adiciona->click();
        EXPECT_EQ(
            value(QStringLiteral("SELECT padrao FROM tavro_fin.especie_cobranca_cliente WHERE id_especie_cobranca_cliente = 11"))
                .toInt(),
            0);
        if (parte<TQuery>(c, "qryCliente")->State() != dsBrowse)
            parte<TQuery>(c, "qryCliente")->Cancel();
        c.B_SairClick(nullptr);
    }));
}

// The group dialog as the family/group list calls it: records its preparation and writes a pair.
class DialogoGrupo : public TForm {
    Q_OBJECT
public:
    using TForm::TForm;
    static inline QList<QVariantList> preparos;
    Q_INVOKABLE void PreparaDetalhe(int cliente, int familia, int grupo, bool insere)
    {
        preparos << QVariantList{cliente, familia, grupo, insere};
        setWindowTitle(QStringLiteral("Grupo"));
    }
};

TEST_F(ClienteTest, FamiliesAndGroupsAreReadThoughTheTabNeverShowsAndDeletedAtOnce)
{
    entidade(300, QStringLiteral("F"), QStringLiteral("52998224725"));
    papel(300, Papel::Cliente);
    exec(QStringLiteral(
        "UPDATE tavro_fin.cliente SET sequencial_situacao_cliente = 10, cep_cobranca = '89010-025' WHERE id_entidade = 300"));
    exec(QStringLiteral("INSERT INTO tavro_mat.familia VALUES (1, 'BOVINOS')"));
    exec(QStringLiteral("INSERT INTO tavro_mat.grupo VALUES (1, 2, 'CORTES'), (1, 3, 'MIUDOS')"));
    exec(QStringLiteral("INSERT INTO tavro_fin.grupo_cliente VALUES (300, 1, 2), (300, 1, 3)"));
    database->Commit();
    RegistraTela(QStringLiteral("TF_Entidade2_Cliente_Grupo"), [](QWidget* owner) -> TForm* { return new DialogoGrupo(owner); });
    DialogoGrupo::preparos.clear();
    abre(300);
    ASSERT_TRUE(abreCliente([&](TF_Entidade2_Cliente& c) {
        EXPECT_FALSE(parte<tavro::ui::TTabSheet>(c, "tsFamiliaGrupo")->TabVisible());
        ASSERT_EQ(Acesso<TF_Entidade2_Cliente>::FamiliasGrupos(c).Query->RecordCount(), 2);
        ASSERT_TRUE(Acesso<TF_Entidade2_Cliente>::FamiliasGrupos(c).Query->Locate(QStringLiteral("CODIGO_GRUPO"), 3));
        EXPECT_EQ(
            Acesso<TF_Entidade2_Cliente>::FamiliasGrupos(c).Query->FieldByName(QStringLiteral("DESCRICAO_GRUPO"))->AsString(),
            QStringLiteral("MIUDOS"));
        // Adiciona saves the customer first, prepares the dialog for a new pair and reads the list again.
        dialogs.expectForm(QStringLiteral("Grupo"), [&](TForm& f) {
            exec(QStringLiteral("INSERT INTO tavro_fin.grupo_cliente VALUES (300, 1, 4)"));
            f.Close();
        });
        Acesso<TF_Entidade2_Cliente>::FamiliasGrupos(c).Adiciona->click();
        EXPECT_EQ(DialogoGrupo::preparos.value(0), (QVariantList{300, -1, -1, true}));
        EXPECT_EQ(Acesso<TF_Entidade2_Cliente>::FamiliasGrupos(c).Query->RecordCount(), 3);
        // Exclui asks with both names and writes at once.
        ASSERT_TRUE(Acesso<TF_Entidade2_Cliente>::FamiliasGrupos(c).Query->Locate(QStringLiteral("CODIGO_GRUPO"), 2));
        dialogs.expect(QStringLiteral("Deseja excluir esta linha (família BOVINOS e grupo CORTES)?"), Button::Yes);
        Acesso<TF_Entidade2_Cliente>::FamiliasGrupos(c).Exclui->click();
        EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tavro_fin.grupo_cliente WHERE codigo_cliente = 300")).toInt(), 2);
        EXPECT_EQ(Acesso<TF_Entidade2_Cliente>::FamiliasGrupos(c).Query->RecordCount(), 2);
        if (parte<TQuery>(c, "qryCliente")->State() != dsBrowse)
            parte<TQuery>(c, "qryCliente")->Cancel();
        c.B_SairClick(nullptr);
    }));
}

#include "cliente_test.moc"
