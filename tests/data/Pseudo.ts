<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>QObject</name>
    <message>
        <source>K0001_Username</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>K9999_OnlyInPseudo</source>
        <translation>Nur hier</translation>
    </message>
</context>
</TS>
