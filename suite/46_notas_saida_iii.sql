-- Fixed texts of the firms' forms, by layout and line: tolvane's three lines of a service note of
-- category 99 (the firm's new state registration and address), pradelo's texts.
CREATE TABLE IF NOT EXISTS tavro.texto_layout (
    layout  varchar(40)  NOT NULL,
    ordem   numeric(2)   NOT NULL,
    texto   varchar(400),
    CONSTRAINT pk_texto_layout PRIMARY KEY (layout, ordem)
);
