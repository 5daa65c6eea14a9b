// The customer's product families and groups (a tab never shown; the list is read with the screen).

#include "entities/cliente/u_entidade2_cliente.h"

#include "entities/entidade/componentes.h"
#include "entities/registro_telas.h"
#include "platform/core/exceptions.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/application.h"
#include "platform/ui/dbgrid.h"

#include <QHBoxLayout>
#include <QToolButton>

using namespace tavro;
using namespace tavro::ui;

void TF_Entidade2_Cliente::criaFamiliaGrupo(QWidget* aba)
{
    qryGrupoCliente = entities::NovaQuery(this, "qryGrupoCliente", QStringLiteral(
        "SELECT /*PRG#4358*/ GC.CODIGO_CLIENTE, GC.CODIGO_FAMILIA, GC.CODIGO_GRUPO, F.NOME \"DESCRICAO_FAMILIA\",\n"
        "       G.NOME \"DESCRICAO_GRUPO\"\n"
        "  FROM TAVRO_FIN.GRUPO_CLIENTE GC\n"
        "  LEFT JOIN TAVRO_MAT.FAMILIA F ON F.CODIGO_FAMILIA = GC.CODIGO_FAMILIA\n"
        "  LEFT JOIN TAVRO_MAT.GRUPO G ON G.CODIGO_FAMILIA = GC.CODIGO_FAMILIA AND G.CODIGO_GRUPO = GC.CODIGO_GRUPO\n"
        " WHERE GC.CODIGO_CLIENTE = :CODIGO_CLIENTE"));
    qryGrupoCliente->ParamByName(QStringLiteral("CODIGO_CLIENTE")).SetDataType(ftFloat);
    Upd_FamiliaGrupo = new TUpdateSQL(this);
    Upd_FamiliaGrupo->setObjectName(QStringLiteral("Upd_FamiliaGrupo"));
    Upd_FamiliaGrupo->InsertSQL().SetText(QStringLiteral(
        "INSERT /*PRG#4358*/ INTO TAVRO_FIN.GRUPO_CLIENTE (CODIGO_FAMILIA, CODIGO_GRUPO, CODIGO_CLIENTE)\n"
        "VALUES (:CODIGO_FAMILIA, :CODIGO_GRUPO, :CODIGO_CLIENTE)"));
    const QString chave = QStringLiteral(" WHERE CODIGO_CLIENTE = :OLD_CODIGO_CLIENTE AND CODIGO_FAMILIA = :OLD_CODIGO_FAMILIA\n"
                                         "   AND CODIGO_GRUPO = :OLD_CODIGO_GRUPO");
    Upd_FamiliaGrupo->ModifySQL().SetText(QStringLiteral(
        "UPDATE /*PRG#4358*/ TAVRO_FIN.GRUPO_CLIENTE SET CODIGO_FAMILIA = :CODIGO_FAMILIA, CODIGO_GRUPO = :CODIGO_GRUPO,\n"
        "       CODIGO_CLIENTE = :CODIGO_CLIENTE\n") + chave);
    Upd_FamiliaGrupo->DeleteSQL().SetText(QStringLiteral("DELETE /*PRG#4358*/ FROM TAVRO_FIN.GRUPO_CLIENTE\n") + chave);
    qryGrupoCliente->SetUpdateObject(Upd_FamiliaGrupo);
    qryDelGrupoCliente = entities::NovaQuery(this, "qryDelGrupoCliente", QStringLiteral(
        "DELETE /*PRG#4358*/ FROM TAVRO_FIN.GRUPO_CLIENTE\n"
        " WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE AND CODIGO_FAMILIA = :CODIGO_FAMILIA AND CODIGO_GRUPO = :CODIGO_GRUPO"));
    for (const char* p : {"CODIGO_CLIENTE", "CODIGO_FAMILIA", "CODIGO_GRUPO"})
        qryDelGrupoCliente->ParamByName(QString::fromLatin1(p)).SetDataType(ftFloat);
    dsGrupoCliente = new TDataSource(this);
    dsGrupoCliente->setObjectName(QStringLiteral("dsGrupoCliente"));
    dsGrupoCliente->SetDataSet(qryGrupoCliente);
    dsGrupoCliente->OnDataChange = [this](TDataSource*, TField* f) { dsGrupoClienteDataChange(f); };

    auto* h = new QHBoxLayout(aba);
    dbgGrupoCliente = new TDBGrid(aba);
    dbgGrupoCliente->setObjectName(QStringLiteral("dbgGrupoCliente"));
    dbgGrupoCliente->SetDataSource(dsGrupoCliente);
    dbgGrupoCliente->SetReadOnly(true);
    const std::pair<const char*, const char*> colunas[] = {{"CODIGO_FAMILIA", "Família"}, {"DESCRICAO_FAMILIA", "Descrição"},
                                                           {"CODIGO_GRUPO", "Grupo"}, {"DESCRICAO_GRUPO", "Descrição"}};
    for (const auto& [campo, titulo] : colunas)
        dbgGrupoCliente->AddColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo), 130);
    dbgGrupoCliente->ColumnsChanged();
    h->addWidget(dbgGrupoCliente, 1);
    const char* const itens[3] = {"MenuItem6", "MenuItem7", "MenuItem8"};
    botoesLista(dbgGrupoCliente, aba, "PopupMenu8", sbInsFamiliaGrupo, "sbInsFamiliaGrupo", sbEditFamiliaGrupo, "sbEditFamiliaGrupo",
                sbDelFamiliaGrupo, "sbDelFamiliaGrupo", itens);
    ui::on(sbInsFamiliaGrupo, &QToolButton::clicked, this, [this](bool) { sbInsFamiliaGrupoClick(sbInsFamiliaGrupo); });
    ui::on(sbEditFamiliaGrupo, &QToolButton::clicked, this, [this](bool) { sbEditFamiliaGrupoClick(sbEditFamiliaGrupo); });
    ui::on(sbDelFamiliaGrupo, &QToolButton::clicked, this, [this](bool) { sbDelFamiliaGrupoClick(sbDelFamiliaGrupo); });
}

void TF_Entidade2_Cliente::dsGrupoClienteDataChange(TField*)
{
    if (!sbEditFamiliaGrupo)
        return;
    sbEditFamiliaGrupo->setEnabled(qryGrupoCliente->Active() && !qryGrupoCliente->IsEmpty());
    sbDelFamiliaGrupo->setEnabled(sbEditFamiliaGrupo->isEnabled());
}

void TF_Entidade2_Cliente::AtualizaGridFamiliaGrupo(int CCliente, int CFamilia, int CGrupo)
{
    qryGrupoCliente->Close();
    qryGrupoCliente->Open();
    if (!qryGrupoCliente->Locate(QStringLiteral("CODIGO_CLIENTE;CODIGO_FAMILIA;CODIGO_GRUPO"), QVariantList{CCliente, CFamilia, CGrupo}))
        qryGrupoCliente->Last();
}

void TF_Entidade2_Cliente::AbreDialogoGrupo(int cliente, int familia, int grupo, bool insere)
{
    const QString classe = QStringLiteral("TF_Entidade2_Cliente_Grupo");
    TForm* dialogo = entities::CriaTela(classe, this);
    entities::TLiberaTela libera{dialogo};
    if (!QMetaObject::invokeMethod(dialogo, "PreparaDetalhe", Q_ARG(int, cliente), Q_ARG(int, familia), Q_ARG(int, grupo),
                                   Q_ARG(bool, insere)))
        throw Exception(QStringLiteral("A tela %1 não está disponível.").arg(classe));
    dialogo->ShowModal();
}

void TF_Entidade2_Cliente::sbInsFamiliaGrupoClick(QObject*)
{
    if (!sbInsFamiliaGrupo->isEnabled())
        return;
    if (!GravaAntesDaLista())
        return;
    try {
        AbreDialogoGrupo(Campo("CODIGO_CLIENTE")->AsInteger(), -1, -1, true);
    } catch (...) {
        AbreLista(qryGrupoCliente);
        throw;
    }
    AbreLista(qryGrupoCliente);
}

void TF_Entidade2_Cliente::sbEditFamiliaGrupoClick(QObject*)
{
    if (!sbEditFamiliaGrupo->isEnabled() || qryGrupoCliente->IsEmpty())
        return;
    const int posicao = qryGrupoCliente->RecNo();
    auto volta = [&] {
        AbreLista(qryGrupoCliente);
        qryGrupoCliente->SetRecNo(qMin(posicao, qryGrupoCliente->RecordCount()));
    };
    try {
        AbreDialogoGrupo(qryGrupoCliente->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsInteger(),
                         qryGrupoCliente->FieldByName(QStringLiteral("CODIGO_FAMILIA"))->AsInteger(),
                         qryGrupoCliente->FieldByName(QStringLiteral("CODIGO_GRUPO"))->AsInteger(), false);
    } catch (...) {
        volta();
        throw;
    }
    volta();
}

void TF_Entidade2_Cliente::sbDelFamiliaGrupoClick(QObject*)
{
    if (!sbDelFamiliaGrupo->isEnabled() || qryGrupoCliente->IsEmpty())
        return;
    const QString pergunta = QStringLiteral("Deseja excluir esta linha (família %1 e grupo %2)?")
                                 .arg(qryGrupoCliente->FieldByName(QStringLiteral("DESCRICAO_FAMILIA"))->AsString(),
                                      qryGrupoCliente->FieldByName(QStringLiteral("DESCRICAO_GRUPO"))->AsString());
    if (MessageBox(pergunta, QStringLiteral("Mensagem"), MB_YESNO | MB_ICONQUESTION) != mrYes)
        return;
    try {
        for (const char* p : {"CODIGO_CLIENTE", "CODIGO_FAMILIA", "CODIGO_GRUPO"})
            qryDelGrupoCliente->ParamByName(QString::fromLatin1(p)).SetAsFloat(qryGrupoCliente->FieldByName(QString::fromLatin1(p))->AsFloat());
        qryDelGrupoCliente->ExecSQL();
    } catch (...) {
        AbreLista(qryGrupoCliente);
        throw;
    }
    AbreLista(qryGrupoCliente);
}
