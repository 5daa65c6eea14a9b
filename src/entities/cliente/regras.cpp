// The customer row's own rules: the defaults of a new customer and the checks and completions
// before every post.

#include "entities/cliente/u_entidade2_cliente.h"

#include "entities/entidade/u_entidade2_detalhe.h"
#include "frame/u_tavro.h"
#include "platform/core/exceptions.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/forms.h"

#include <QDate>
#include <initializer_list>
#include <memory>
#include <utility>

using namespace tavro;
using namespace tavro::ui;

namespace {

// A new customer's column: from the entity's column when entidade is set, else the value.
struct TPadrao {
    const char* coluna;
    const char* entidade;
    QVariant valor;
};

const QVariant kZero(0.0);

// The time of day 08:00 as the suite stores a time alone.
QVariant oitoHoras()
{
    return QDateTime(QDate(1899, 12, 30), QTime(8, 0));
}

const std::vector<TPadrao>& Padroes()
{
    static const std::vector<TPadrao> tabela = {
        {"ID_ENTIDADE", "ID_ENTIDADE", {}},
        {"TIPO_PESSOA", "TIPO_ENTIDADE", {}},
        {"FONE", "FONE", {}},
        {"INSCRICAO_ESTADUAL", "RG_INSCRICAO", {}},
        {"NOME_FANTAZIA", "FANTASIA", {}},
        {"RAZAO_SOCIAL", "NOME", {}},
        {"ENDERECO", "ENDERECO", {}},
        {"NUMERO", "NUMERO", {}},
        {"DATA_CADASTRO", nullptr, {}},  // today
        {"CNPJ_COBRANCA", "CPF_CNPJ", {}},
        {"CEP_COBRANCA", "CEP", {}},
        {"CIDADE_COBRANCA", "CIDADE", {}},
        {"ENDERECO_COBRANCA", "ENDERECO", {}},
        {"NUMERO_COBRANCA", "NUMERO", {}},
        {"BAIRRO_COBRANCA", "BAIRRO", {}},
        {"CAIXA_POSTAL_COBRANCA", "CAIXA_POSTAL", {}},
        {"FONE_COBRANCA", "FONE", {}},
        {"FAX_COBRANCA", "FAX", {}},
        {"E_MAIL_COBRANCA", "E_MAIL", {}},
        {"ESPECIE_PAGAMENTO", nullptr, QStringLiteral("CO")},
        {"CGC", "CPF_CNPJ", {}},
        {"CEP", "CEP", {}},
        {"BAIRRO", "BAIRRO", {}},
        {"CIDADE", "CIDADE", {}},
        {"UF", "UF", {}},
        {"FAX", "FAX", {}},
        {"E_MAIL", "E_MAIL", {}},
        {"CAIXA_POSTAL", "CAIXA_POSTAL", {}},
        {"CONTATO", "CONTATO", {}},
        {"QUEBRA_NOTA_LINHA", nullptr, kZero},
        {"TIPO_TROCA", nullptr, QStringLiteral("CH")},
        {"BLOQUEIO_AUTOMATICO", nullptr, 1.0},
        {"INCLUIR_TAXA_ADICIONAL", nullptr, kZero},
        {"PERMITIR_DESCONTO_ESPECIAL", nullptr, kZero},
        {"REGIME_RICMS_DECRETO_49113", nullptr, kZero},
        {"INCLUIR_TELEMARKETING", nullptr, kZero},
        {"BENEFICIO_PIS_COFINS", nullptr, kZero},
        {"ORIGEM", nullptr, QStringLiteral("C")},
        {"UTILIZA_PARAMETRO_EXPORTACAO", nullptr, 1.0},
        {"OBS_PIS_COFINS_BENEFICIO", nullptr, kZero},
        {"ISENTA_PEPS", nullptr, kZero},
        {"CONSUMIDOR_FINAL", nullptr, kZero},
        {"ISENTO_SUBSTITUICAO_TRIBUTARIA", nullptr, kZero},
        {"ORGAO_PUBLICO", nullptr, kZero},
        {"EXPORTAR_MODULO_PDV", nullptr, kZero},
        {"BANDEJADO", nullptr, kZero},
        {"EXIGE_INF_PEDIDO_COMPRA_XML", nullptr, kZero},
        {"PERMITE_EXPEDIR_PROD_VENCIDO", nullptr, kZero},
        {"COBRAR_FRETE_VENDA", nullptr, kZero},
        {"STATUS_COMPRA", nullptr, 1.0},
        {"UTILIZA_DIAS_FIXOS_VENCIMENTO", nullptr, kZero},
        {"COMPRA_SEG_HORARIO", nullptr, oitoHoras()},
        {"COMPRA_TER_HORARIO", nullptr, oitoHoras()},
        {"COMPRA_QUA_HORARIO", nullptr, oitoHoras()},
        {"COMPRA_QUI_HORARIO", nullptr, oitoHoras()},
        {"COMPRA_SEX_HORARIO", nullptr, oitoHoras()},
        {"COMPRA_SAB_HORARIO", nullptr, oitoHoras()},
        {"FORMA_ANALISE_CREDITO", nullptr, 1.0},
        {"CALCULA_ICMSST_ANTECIPADO", nullptr, kZero},
        {"LIMINAR_EXCLUIR_ICMS_BASE_PIS", nullptr, kZero},
        {"ENVIAR_ARQUIVO_EXPEDICAO_EMAIL", nullptr, kZero},
        {"QUEBRA_NOTA_ITENS", nullptr, {}},  // by the billing method
        {"MOTIVO_ICMSST_ANTECIPADO", nullptr, kZero},
        {"IMPRIMIR_PESO_PADRAO_DANFE", nullptr, kZero},
    };
    return tabela;
}

// A statement of the checks with its bound values; the object is freed with the scope.
std::unique_ptr<TQuery> ConsultaRegra(const QString& sql, std::initializer_list<std::pair<const char*, QVariant>> valores)
{
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName(QStringLiteral("Data_Base"));
    q->SQL().SetText(sql);
    for (const auto& [nome, valor] : valores) {
        TParam& p = q->ParamByName(QString::fromLatin1(nome));
        if (valor.typeId() == QMetaType::QString)
            p.SetAsString(valor.toString());
        else if (valor.isNull())
            p.SetDataType(ftFloat), p.Clear();
        else
            p.SetAsFloat(valor.toDouble());
    }
    q->Open();
    return q;
}

bool metodoC()
{
    return GetConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).toString() == QLatin1String("METODO_C");
}

void Foca(QWidget* w)
{
    if (w && w->isEnabled() && w->isVisible())
        w->setFocus();
}

}  // namespace

void TF_Entidade2_Cliente::qryClienteAfterInsert(TDataSet*)
{
    for (const TPadrao& p : Padroes()) {
        TField* f = Campo(p.coluna);
        if (p.entidade)
            f->SetValue(Entidade(p.entidade));
        else if (qstrcmp(p.coluna, "DATA_CADASTRO") == 0)
            f->SetAsDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
        else if (qstrcmp(p.coluna, "QUEBRA_NOTA_ITENS") == 0)
            f->SetAsFloat(metodoC() ? 1 : 0);
        else
            f->SetValue(p.valor);
    }
    TField* mora = Campo("PERCENTUAL_MORA_DIARIA");
    if (mora->AsFloat() == 0) {
        auto q = ConsultaRegra(QStringLiteral("SELECT /*PRG#4358*/ percentual_mora_diaria FROM tavro_fin.parametros\n"
                                         " WHERE codigo_empresa = :EMPRESA"),
                          {{"EMPRESA", GetEmpresaAtual().toDouble()}});
        mora->SetAsFloat(q->IsEmpty() ? 0 : q->Fields(0)->AsFloat());
    }
}

void TF_Entidade2_Cliente::RecusaPost(const QString& texto, MsgKind tipo)
{
    MessageDlg(texto, tipo, kOK);
    Abort();
}

void TF_Entidade2_Cliente::qryClienteBeforePost(TDataSet*)
{
    const QString tag = QStringLiteral("/*PRG#4358*/ ");
    // 1. the sales region of billing method C
    if (metodoC()) {
        const QString regiao = qobject_cast<TDBEdit*>(Controle(QStringLiteral("dbeRegiaoVenda")))->text().trimmed();
        if (regiao.isEmpty() || regiao == QLatin1String("0"))
            RecusaPost(QStringLiteral("É necessário incluir a região de venda"), MsgKind::Warning);
    }
    // 2. the customer type's key
    if (Campo("CODIGO_TIPO_CLIENTE")->AsFloat() != 0) {
        auto q = ConsultaRegra(QStringLiteral("SELECT ") + tag + QStringLiteral("sequencial_tipo_cliente FROM tavro_fin.tipo_cliente\n"
                                                                           " WHERE codigo_tipo_cliente = :CODIGO"),
                          {{"CODIGO", Campo("CODIGO_TIPO_CLIENTE")->AsFloat()}});
        if (!q->IsEmpty())
            Campo("SEQUENCIAL_TIPO_CLIENTE")->SetAsFloat(q->Fields(0)->AsFloat());
    }
    // 3. items per split note
    const double total = Campo("TOTAL_ITENS_QUEBRA")->AsFloat();
    if (Campo("QUEBRA_NOTA_ITENS")->AsInteger() == 1) {
        const QVariant limite = GetConfiguracao(QStringLiteral("Total_Itens_Nota"));
        if (total > limite.toDouble()) {
            Campo("TOTAL_ITENS_QUEBRA")->SetAsFloat(0);
            RecusaPost(QStringLiteral("O total de itens para quebra da Nota Fiscal não pode ultrapassar ") + limite.toString()
                           + QStringLiteral("!"),
                       MsgKind::Warning);
        }
    } else if (Campo("QUEBRA_NOTA_ITENS")->AsInteger() == 0 && total > 0) {
        Campo("TOTAL_ITENS_QUEBRA")->SetAsFloat(0);
    }
    // 4. the situation
    if (Campo("CODIGO_SITUACAO")->IsNull())
        RecusaPost(QStringLiteral("Atenção! Informe o campo Situação na aba Dados Pessoais."), MsgKind::Error);
    {
        auto q = ConsultaRegra(QStringLiteral("SELECT ") + tag + QStringLiteral("SEQUENCIAL_SITUACAO_CLIENTE FROM TAVRO_FIN.SITUACAO_CLIENTE\n"
                                                                           " WHERE CODIGO_SITUACAO = :CODIGO"),
                          {{"CODIGO", Campo("CODIGO_SITUACAO")->AsFloat()}});
        Campo("SEQUENCIAL_SITUACAO_CLIENTE")->SetAsFloat(q->IsEmpty() ? 0 : q->Fields(0)->AsFloat());
    }
    // 5. the cities of both postal codes
    for (const auto& [cep, cidade] : {std::pair{"CEP", "CODIGO_CIDADE"}, std::pair{"CEP_COBRANCA", "CODIGO_CIDADE_COBRANCA"}}) {
        auto q = ConsultaRegra(QStringLiteral("SELECT ") + tag + QStringLiteral("c.id_cidade FROM tavro_fin.cep p\n"
                                                                           "  JOIN tavro_fin.cidade c ON p.codigo_cidade = c.id_cidade\n"
                                                                           " WHERE p.cep = :CEP"),
                          {{"CEP", Campo(cep)->AsString()}});
        Campo(cidade)->SetAsFloat(q->IsEmpty() ? 0 : q->Fields(0)->AsFloat());
    }
    // 6. the registration type
    const QString tipoCadastro = Campo("CODIGO_TIPO_CADASTRO")->AsString().trimmed();
    if (tipoCadastro.isEmpty()) {
        Campo("ID_TIPO_CADASTRO")->Clear();
    } else {
        auto q = ConsultaRegra(QStringLiteral("SELECT ") + tag + QStringLiteral("ID_TIPO_CADASTRO FROM TAVRO_FIN.TIPO_CADASTRO\n"
                                                                           " WHERE Codigo = :CODIGO"),
                          {{"CODIGO", Campo("CODIGO_TIPO_CADASTRO")->AsFloat()}});
        if (q->IsEmpty()) {
            ShowMessage(QStringLiteral("Tipo Cadastro não encontrado!"));
            Foca(Controle(QStringLiteral("DBEdit20")));
            Abort();
        }
        const double id = q->Fields(0)->AsFloat();
        if (id != Campo("ID_TIPO_CADASTRO")->AsFloat()) {
            auto permissao = ConsultaRegra(QStringLiteral("SELECT ") + tag + QStringLiteral(
                                          "1 FROM Tavro_Fin.tipo_cadastro_usuario U\n"
                                          "  JOIN Tavro_fin.Tipo_Cadastro T ON T.id_tipo_cadastro = U.id_tipo_cadastro\n"
                                          " WHERE T.codigo = :CODIGO AND upper(U.usuario) = upper(:USUARIO)"),
                                      {{"CODIGO", Campo("CODIGO_TIPO_CADASTRO")->AsFloat()}, {"USUARIO", GetUsuario()}});
            if (permissao->IsEmpty())
                MessageDlg(QStringLiteral("Você não possui Permissão para Alterar o Tipo Cadastro!"), MsgKind::Warning, kOK);
            else
                Campo("ID_TIPO_CADASTRO")->SetAsFloat(id);
        }
    }
    // 7.
    if (GetConfiguracao(QStringLiteral("APROVACAO_LIMITE_CREDITO")).toInt() == 1 && Campo("ID_TIPO_CADASTRO")->IsNull())
        RecusaPost(QStringLiteral("Preencher o campo Tipo Cadastro !"), MsgKind::Warning);
    // 8. the delivery sector's key
    if (Campo("CODIGO_SETOR_ENTREGA")->AsFloat() != 0) {
        auto q = ConsultaRegra(QStringLiteral("SELECT ") + tag + QStringLiteral("id_setor_entrega FROM tavro_ven.setor_entrega\n"
                                                                           " WHERE codigo_setor_entrega = :CODIGO"),
                          {{"CODIGO", Campo("CODIGO_SETOR_ENTREGA")->AsFloat()}});
        if (!q->IsEmpty())
            Campo("ID_SETOR_ENTREGA")->SetAsFloat(q->Fields(0)->AsFloat());
    }
    // 9. the ledger account
    if (Campo("CONTA")->IsNull()) {
        Campo("CODIGO_CONTA_CONTABIL")->Clear();
    } else {
        auto q = ConsultaRegra(QStringLiteral("SELECT ") + tag + QStringLiteral(
                              "codigo_conta_contabil, ativa, pkg_conta_contabil.possui_filhos(codigo_conta_contabil) \"POSSUI_FILHOS\"\n"
                              "  FROM TAVRO_FIS.CONTA_CONTABIL WHERE Conta = :CONTA"),
                          {{"CONTA", Campo("CONTA")->AsString()}});
        if (q->IsEmpty()) {
            MessageDlg(QStringLiteral("Conta Contábil não cadastrada!"), MsgKind::Error, kOK);
            Foca(Controle(QStringLiteral("DBEdit2")));
            Abort();
        }
        if (q->Fields(1)->AsInteger() == 0) {
            MessageDlg(QStringLiteral("Conta Contábil informada está desativada!"), MsgKind::Error, kOK);
            Foca(Controle(QStringLiteral("DBEdit2")));
            Abort();
        }
        if (q->Fields(2)->AsFloat() > 0)
            RecusaPost(QStringLiteral("A conta contábil não é do último nível !"), MsgKind::Error);
        Campo("CODIGO_CONTA_CONTABIL")->SetAsFloat(q->Fields(0)->AsFloat());
    }
    // 10. the price table of the company
    {
        auto q = ConsultaRegra(QStringLiteral("SELECT ") + tag + QStringLiteral("SEQUENCIAL_TABELA_PRECO FROM TAVRO_VEN.Tabela_Preco\n"
                                                                           " WHERE Numero_Tabela = :NUMERO AND CODIGO_EMPRESA = :EMPRESA"),
                          {{"NUMERO", Campo("NUMERO_TABELA")->Value()}, {"EMPRESA", GetEmpresaAtual().toDouble()}});
        if (q->IsEmpty())
            Campo("SEQUENCIAL_TABELA_PRECO")->Clear();
        else
            Campo("SEQUENCIAL_TABELA_PRECO")->SetAsFloat(q->Fields(0)->AsFloat());
    }
    // 11. the point-of-sale export turned off only before the customer was integrated
    if (qryCliente->State() == dsEdit && DesligandoPDV() && IntegradoPDV()) {
        MessageDlg(QStringLiteral("Este cliente já foi integrado no módulo PDV e esta opção não poderá ser alterada!"), MsgKind::Warning, kOK);
        Abort();
    }
    // 12. the commercial information against the service type
    const bool parametros = Q_ParametrosVenda->Active() && !Q_ParametrosVenda->IsEmpty();
    if (parametros && Q_ParametrosVenda->FieldByName(QStringLiteral("OBRIG_INF_ADIC_PRE_CADASTRO"))->AsInteger() == 1) {
        auto q = ConsultaRegra(QStringLiteral("SELECT ") + tag + QStringLiteral(
                              "1 FROM TAVRO_VEN.TIPO_ATENDIMENTO_ITEM TM\n"
                              " WHERE TM.ID_TIPO_ATENDIMENTO = :ID_TIPO_ATENDIMENTO\n"
                              "   AND NVL(TM.ID_CLIENTE_METRAGEM, 0) = :ID_CLIENTE_METRAGEM\n"
                              "   AND NVL(TM.ID_CLIENTE_FUNCIONARIOS, 0) = :ID_CLIENTE_FUNCIONARIOS\n"
                              "   AND NVL(TM.ID_CLIENTE_NIVEIS, 0) = :ID_CLIENTE_NIVEIS\n"
                              "   AND TM.BANDEJADO = :BANDEJADO"),
                          {{"ID_TIPO_ATENDIMENTO", Campo("ID_TIPO_ATENDIMENTO")->AsFloat()},
                           {"ID_CLIENTE_METRAGEM", Campo("ID_CLIENTE_METRAGEM")->AsFloat()},
                           {"ID_CLIENTE_FUNCIONARIOS", Campo("ID_CLIENTE_FUNCIONARIOS")->AsFloat()},
                           {"ID_CLIENTE_NIVEIS", Campo("ID_CLIENTE_NIVEIS")->AsFloat()},
                           {"BANDEJADO", Campo("BANDEJADO")->AsFloat()}});
        if (q->IsEmpty())
            RecusaPost(QStringLiteral("Dados da Aba \"Informações Comerciais\" não Conferem!\nVerifique o Cadastro de Tipo de Atendimento."),
                       MsgKind::Warning);
        if (Campo("ID_CANAL_VENDAS")->AsFloat() == 0)
            RecusaPost(QStringLiteral("Canal de Vendas não localizado para o Tipo de Cliente e Tipo de Atendimento, Verifique o Cadastro Tipo Cliente!"),
                       MsgKind::Warning);
    }
    // 13. freight charged only for modalities 0 and 3
    const int modalidade = Campo("CODIGO_MODALIDADE_FRETE")->AsInteger();
    if (Campo("COBRAR_FRETE_VENDA")->AsInteger() == 1 && modalidade != 0 && modalidade != 3)
        RecusaPost(QStringLiteral("Atenção! Só é permitido cobrar frete para as modalidades 0 e 3."), MsgKind::Warning);
    // 14. the receiving time
    if (parametros && Q_ParametrosVenda->FieldByName(QStringLiteral("OBRIGA_INF_HORARIO_RECEBIMENTO"))->AsInteger() == 1
        && Campo("HORARIO_RECEBIMENTO")->AsString().trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("Atenção! Informe o campo Horário Recebimento na aba Preferências."), MsgKind::Error, kOK);
        PageControl1->SetActivePage(tsPreferencias);
        Foca(Controle(QStringLiteral("cxDBCB_HorarioRecebimento")));
        Abort();
    }
    // 15. the expedition file's layout
    if (Campo("ENVIAR_ARQUIVO_EXPEDICAO_EMAIL")->AsInteger() == 1 && Campo("ID_LAYOUT_ARQUIVO_EXP_REC")->AsFloat() == 0)
        RecusaPost(QStringLiteral("Quando marcar o campo \"Enviar Arquivo da Expedição por e-mail no Faturamento\" é necessário "
                                  "informar o Layout! Por favor, verifique os campos na aba Preferências!"),
                   MsgKind::Information);
    // 16. fixed due days
    if (Campo("UTILIZA_DIAS_FIXOS_VENCIMENTO")->AsInteger() != 1) {
        Campo("DIAS_VENCIMENTO_PERMITIDOS")->Clear();
        Campo("TIPO_DIAS_PERMITIDOS")->Clear();
        Campo("DIAS_SEMANA_PERMITIDOS")->Clear();
        return;
    }
    if (Campo("TIPO_DIAS_PERMITIDOS")->AsString() != QLatin1String("M")) {
        if (Campo("DIAS_SEMANA_PERMITIDOS")->AsString().trimmed().isEmpty())
            RecusaPost(QStringLiteral("É Necessário informar os dias da semana para o vencimento!"), MsgKind::Information);
        Campo("DIAS_VENCIMENTO_PERMITIDOS")->Clear();
    } else {
        if (Campo("DIAS_VENCIMENTO_PERMITIDOS")->AsString().trimmed().isEmpty())
            RecusaPost(QStringLiteral("É Necessário informar os dias de vencimento!"), MsgKind::Information);
        Campo("DIAS_SEMANA_PERMITIDOS")->Clear();
    }
}
