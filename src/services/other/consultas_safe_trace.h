#pragma once
// The query texts of the meat-traceability integration (PostgreSQL, named parameters) and its one
// text variable. No code of the library runs them. Formats as the files need them: weights with
// "9G990D000" under "." and "," (fixed, whatever the locale), dates "YYYY-MM-DD HH24:MI:SS" or
// "YYYY-MM-DD" followed by " UTC" (the database's local times, labelled so), CNPJs digits only.
//
// The customer rule: a customer is reported when some customer of its head-office group (the same
// head-office CNPJ, or the same own CNPJ where there is none) is active for SafeTrace.
//
// SQL_DBLINKS_PEDIDO answers names of database links: whoever runs the others on them must take a
// name only from the list of known links, never paste a read name into SQL.

#include <QString>

namespace tavro::services {

extern const QString SQL_VAZIO;  // empty
// :CODIGO_EMPRESA. The company's SafeTrace settings, its password included.
extern const QString SQL_PARAMETROS_SAFETRACE;
// :SEQUENCIAL_ROMANEIO. CODIGO_EMPRESA, DATA_FINAL (departure less a day), DATA_INICIAL (the last day
// sent for another trip of the company, else the departure less a day).
extern const QString SQL_PERIODO_ENVIO;
// :SEQUENCIAL_ROMANEIO, :SEQUENCIAL_PEDIDO (0: every order of the trip).
extern const QString SQL_PEDIDOS_ROMANEIO;
// :SEQUENCIAL_PEDIDO. Traceability file 2: one row per box shipped for the order.
extern const QString SQL_CAIXAS_PEDIDO;
// Starts empty; nothing sets it.
extern QString TEXTO_SAFETRACE;
// Traceability file 1: the slaughter, carcass and origin of the quarters deboned (distinct rows).
extern const QString SQL_CARCACAS;
// :ID_LOTE_ENTRADA. INT_MATERIA_PRIMA (the slaughter date of the batch's raw material) and SIF.
extern const QString SQL_ABATE_MATERIA_PRIMA;
extern const QString SQL_QTDE_REGISTROS_ABATE;  // exactly " SELECT COUNT(1)QTDE FROM TAVRO_PEC.REGISTRO_ABATE "
// :SEQUENCIAL_PEDIDO. The database links of the plants that supplied the order's raw material.
extern const QString SQL_DBLINKS_PEDIDO;

}  // namespace tavro::services
